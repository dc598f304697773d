// Looks for one of the game's cues in captured sound output, for the end-to-end tests.
// Usage: velmira_cue_search CUE FILE [FROM [TO]]; exit status 0 when some 1024-byte stretch
// of the cue's samples lies, byte for byte, between FROM and TO. A stretch is enough, since
// other cues may sound over parts of it.

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "assets/catalogue.h"

namespace {

constexpr std::size_t WaveHeader = 44;
constexpr std::size_t Stretch = 1024;

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: velmira_cue_search CUE FILE [FROM [TO]]\n";
    return 2;
  }
  const auto wav = velmira::AssetCatalogue::Cue(argv[1]);
  if (wav.size() < WaveHeader + Stretch) {
    std::cerr << "no cue called " << argv[1] << '\n';
    return 2;
  }
  std::ifstream file(argv[2], std::ios::binary);
  std::vector<unsigned char> audio{std::istreambuf_iterator<char>(file), {}};
  const std::size_t from = argc > 3 ? std::min<std::size_t>(std::stoul(argv[3]), audio.size()) : 0;
  const std::size_t to =
      argc > 4 ? std::min<std::size_t>(std::stoul(argv[4]), audio.size()) : audio.size();
  if (from >= to) return 1;
  for (std::size_t start = WaveHeader; start + Stretch <= wav.size(); start += Stretch / 2) {
    const auto first = wav.begin() + static_cast<long>(start);
    const std::boyer_moore_horspool_searcher searcher(first, first + Stretch);
    const auto end = audio.begin() + static_cast<long>(to);
    if (std::search(audio.begin() + static_cast<long>(from), end, searcher) != end) return 0;
  }
  return 1;
}
