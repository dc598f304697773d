// velmira-make-pieces: writes the seven piece pictures as assets/pictures/fig1.bmp .. fig7.bmp.
//
// Usage: velmira-make-pieces OUTPUT_FOLDER

#include <cctype>
#include <fstream>
#include <iostream>
#include <string>

#include "piece_pictures.h"

// Writes each entry of PiecePictureEntries as a 24-bit bitmap into the given folder and prints its
// path. The folder must already exist, and the first failure ends the run with 1, leaving the
// files written before it.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: velmira-make-pieces OUTPUT_FOLDER\n";
    return 2;
  }
  for (const velmira::PiecePictureEntry& entry : velmira::PiecePictureEntries) {
    std::string file(entry.name);
    // tolower is undefined for negative values, which a plain char may hold, hence the unsigned
    // char.
    for (char& c : file) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string path = std::string(argv[1]) + "/" + file + ".bmp";
    const auto bytes = velmira::Bmp24(velmira::PiecePicturePixels(entry), velmira::PiecePictureSize,
                                      velmira::PiecePictureSize);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // A file that could not be opened shows here too, as the write on it fails.
    if (!out) {
      std::cerr << "velmira-make-pieces: cannot write " << path << "\n";
      return 1;
    }
    std::cout << path << "\n";
  }
  return 0;
}
