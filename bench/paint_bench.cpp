// The cost of a painted frame against the cheapest possible frame: one memset and one memcpy
// of the 800 x 600 x 4 buffer. Goal: a mid-game play frame and a title frame each cost at most
// twice that. Prints the ratios; exits with 1 when a goal is missed. A title tick, painted and
// presented, is told against the same floor without a goal: as the benchmark repeats it, and
// after the 50 ms pause the running game sleeps between ticks.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <iomanip>
#include <iostream>
#include <map>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "assets/catalogue.h"
#include "draw/screen_state.h"
#include "draw/screens.h"
#include "engine/falzora_engine.h"
#include "engine/random.h"
#include "platform/memory/memory_platform.h"

namespace {

using namespace velmira;

constexpr double Goal = 2.0;
constexpr std::size_t FrameBytes = SurfaceWidth * SurfaceHeight * sizeof(Pixel);

struct IgnoreGameOver : GameOverHandler {
  void GameOver() override {}
};

const AssetCatalogue& Assets() {
  static const AssetCatalogue assets;
  return assets;
}

struct Scene {
  Scene() {
    surface.Initialize(false);
    SetUpTitleSprites(screen.TitleSprites, random);
    screen.WebLink = TWebLink{{}, "www.korvan-games.example/velmira", true, false, 160, 5};
  }

  MemorySurface surface;
  Random random{42};
  IgnoreGameOver handler;
  FalzoraEngine game{random, handler};
  ScreenState screen;
  Screens screens{surface, Assets(), game, screen, random};
};

// Eleven rows of a game in progress, a piece on its way down, half the wall left.
void MidGame(FalzoraEngine& game) {
  const char* rows[] = {"3333.44445", "6611177.55", "2.26677111", ".22.4447.3",
                        "1..5553.33", "7..55..1..", "777....1..", "....6..1..",
                        "....66....", ".....6....", "..2......."};
  for (int r = 1; r <= 11; ++r)
    for (int c = 1; c <= WellColumns; ++c)
      game.Board(c, r) =
          rows[r - 1][c - 1] == '.' ? 0 : static_cast<std::uint8_t>(rows[r - 1][c - 1] - '0');
  game.Level = 1;
  game.RowsCleared = 11;
  game.HiScore = 187;
  game.GameState = TGameState::gsFalling;
  game.CurKind = 6;
  game.CurShape = Shapes[6];
  game.PieceX = 5;
  game.PieceY = 17;
  game.NextKind = 4;
  game.NextShape = Shapes[4];
}

void Baseline(benchmark::State& state) {
  std::vector<Pixel> back(SurfaceWidth * SurfaceHeight);
  std::vector<Pixel> front(SurfaceWidth * SurfaceHeight);
  for (auto _ : state) {
    std::memset(back.data(), 0, FrameBytes);
    benchmark::ClobberMemory();
    std::memcpy(front.data(), back.data(), FrameBytes);
    benchmark::DoNotOptimize(front.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(Baseline)->Repetitions(5)->ReportAggregatesOnly(true);

void PlayFrame(benchmark::State& state) {
  Scene scene;
  MidGame(scene.game);
  for (auto _ : state) {
    scene.screens.ClearScreen();
    scene.screens.DrawWell();
    scene.screens.DrawInfo();
    scene.screens.DrawPiece();
    benchmark::DoNotOptimize(scene.surface.Back().data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(PlayFrame)->Repetitions(5)->ReportAggregatesOnly(true);

void TitleFrame(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) {
    scene.screens.DrawTitle();
    benchmark::DoNotOptimize(scene.surface.Back().data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(TitleFrame)->Repetitions(5)->ReportAggregatesOnly(true);

// One tick of the title screen as the game runs it: the sprites move, what changed is painted
// and presented, so the next tick starts from a presented frame.
void PaintAndPresentTitle(Scene& scene) {
  scene.screens.DrawTitle();
  scene.screens.Present();
  benchmark::DoNotOptimize(scene.surface.LastPresented().data());
  benchmark::ClobberMemory();
}

void TitleTick(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) PaintAndPresentTitle(scene);
}
BENCHMARK(TitleTick)->Repetitions(5)->ReportAggregatesOnly(true);

// The same tick after the 50 ms the game sleeps between ticks: the processor's caches have
// gone cold meanwhile, as they have for every tick of the running game.
void TitleTickAfterPause(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) {
    state.PauseTiming();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    state.ResumeTiming();
    PaintAndPresentTitle(scene);
  }
}
BENCHMARK(TitleTickAfterPause)->Iterations(100)->Repetitions(5)->ReportAggregatesOnly(true);

// Keeps the console report and remembers each benchmark's median processor time per
// iteration over five repetitions: the machine may be shared, and the ratio should count
// neither time spent waiting for it nor one unlucky repetition.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
        times[run.run_name.function_name] = run.GetAdjustedCPUTime();
  }
  std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
  // The repetitions of the three take turns, so a machine that slows down for a while weighs
  // on all of them alike.
  std::vector<char*> args(argv, argv + argc);
  std::string interleave = "--benchmark_enable_random_interleaving=true";
  args.insert(args.begin() + 1, interleave.data());
  argc = static_cast<int>(args.size());
  argv = args.data();
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  const auto baseline = reporter.times.find("Baseline");
  if (baseline == reporter.times.end() || baseline->second <= 0) return 0;
  bool missed = false;
  for (const char* frame : {"PlayFrame", "TitleFrame", "TitleTick", "TitleTickAfterPause"}) {
    const auto found = reporter.times.find(frame);
    if (found == reporter.times.end()) continue;
    const double ratio = found->second / baseline->second;
    std::cout << std::left << std::setw(20) << frame << std::fixed << std::setprecision(2) << ratio
              << " x baseline";
    // A tick is told for what it costs; it has no goal of its own.
    if (std::string_view(frame).starts_with("TitleTick")) {
      std::cout << '\n';
      continue;
    }
    std::cout << " (goal " << Goal << " x)" << (ratio > Goal ? "  MISSED" : "") << '\n';
    missed = missed || ratio > Goal;
  }
  return missed ? 1 : 0;
}
