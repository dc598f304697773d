#include <iostream>

int main() {
  std::cerr << "velmira: the game window is not built yet; try build/velmira-replay\n";
  return 1;
}
