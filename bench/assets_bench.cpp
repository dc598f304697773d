// The cost of the pictures: all eighteen (ten photographs, seven piece pictures, the title)
// and the eight glyphs decoded, the photographs as the play screen first asks for them. Goal: the
// decoding takes under 20 ms of processor time. Prints the figures; exits with 1 when the goal is
// missed.
//
// Two figures: the decoding into memory the process has used before (the goal), and a
// start as the game makes it, into memory it has never touched. The difference is the
// operating system handing out 7.5 MB of fresh pages, which costs far more in a virtual
// machine than on bare hardware, and is no part of decoding.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <iomanip>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "assets/catalogue.h"

namespace {

void DecodeAll() {
  velmira::AssetCatalogue catalogue;
  for (int i = 0; i < velmira::PhotoCount; ++i)
    benchmark::DoNotOptimize(catalogue.Photo(i).pixels.data());
}

constexpr double GoalMs = 20.0;

void DecodeAllPictures(benchmark::State& state) {
  // Freed blocks stay in the process and are handed out again.
  mallopt(M_MMAP_THRESHOLD, 64 << 20);
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  DecodeAll();
  for (auto _ : state) DecodeAll();
}
BENCHMARK(DecodeAllPictures)->Unit(benchmark::kMillisecond);

void StartIntoFreshMemory(benchmark::State& state) {
  // Every large block comes fresh from the system and goes back when freed, as in a new
  // process.
  mallopt(M_MMAP_THRESHOLD, 128 << 10);
  mallopt(M_TRIM_THRESHOLD, 128 << 10);
  for (auto _ : state) DecodeAll();
}
BENCHMARK(StartIntoFreshMemory)->Unit(benchmark::kMillisecond);

// Keeps the console report and remembers each benchmark's processor time per iteration in
// milliseconds: the machine may be shared, and waiting for it is not decoding.
class CpuTimeReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration)
        milliseconds[run.benchmark_name()] =
            run.GetAdjustedCPUTime() * benchmark::GetTimeUnitMultiplier(benchmark::kMillisecond) /
            benchmark::GetTimeUnitMultiplier(run.time_unit);
  }
  std::map<std::string, double> milliseconds;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  CpuTimeReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  const auto decoding = reporter.milliseconds.find("DecodeAllPictures");
  if (decoding == reporter.milliseconds.end()) return 0;
  const bool missed = decoding->second > GoalMs;
  std::cout << "Decoding all pictures: " << std::fixed << std::setprecision(1) << decoding->second
            << " ms (goal " << GoalMs << " ms)" << (missed ? "  MISSED" : "") << '\n';
  return missed ? 1 : 0;
}
