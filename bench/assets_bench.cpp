// Start-up cost of the pictures: the catalogue decodes all eighteen (ten photographs, seven
// piece pictures, the title) and the eight glyphs. Goal: under 20 ms in a release build.
//
// Two figures: a start as the game makes it, into memory the process has never touched,
// and the same decoding into memory it has used before. The difference is the operating
// system handing out the 7.5 MB of fresh pixel memory, which costs far more in a virtual
// machine than on bare hardware.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include "assets/catalogue.h"

namespace {

void DecodeAllPictures(benchmark::State& state) {
  // Every large block comes fresh from the system and goes back when freed, as in a new
  // process.
  mallopt(M_MMAP_THRESHOLD, 128 << 10);
  for (auto _ : state) {
    velmira::AssetCatalogue catalogue;
    benchmark::DoNotOptimize(catalogue.Photo(0).pixels.data());
  }
}
BENCHMARK(DecodeAllPictures)->Unit(benchmark::kMillisecond);

void DecodeAllPicturesIntoUsedMemory(benchmark::State& state) {
  // Freed blocks stay in the process and are handed out again.
  mallopt(M_MMAP_THRESHOLD, 64 << 20);
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  { velmira::AssetCatalogue warmUp; }
  for (auto _ : state) {
    velmira::AssetCatalogue catalogue;
    benchmark::DoNotOptimize(catalogue.Photo(0).pixels.data());
  }
}
BENCHMARK(DecodeAllPicturesIntoUsedMemory)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
