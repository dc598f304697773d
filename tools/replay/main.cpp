/*
 * Takes the script from standard input for - or from a named file, and returns RunReplay's result
 * as the exit status; usage and open errors give 2.
 */
#include <fstream>
#include <iostream>
#include <string_view>

#include "replay.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: velmira-replay SCRIPT   (- reads the script from standard input)\n";
    return 2;
  }
  const std::string_view path = argv[1];
  if (path == "-") return velmira::RunReplay(std::cin, std::cout, std::cerr);
  std::ifstream file{std::string(path)};
  if (!file) {
    std::cerr << "velmira-replay: cannot open " << path << '\n';
    return 2;
  }
  return velmira::RunReplay(file, std::cout, std::cerr);
}
