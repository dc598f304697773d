// Full screen on a large display: the surface enlarged by a whole factor into the window's
// pixels, by the game's loop (ScaleInto) and by SDL_BlitScaled, for the whole surface and for
// the thirty or so small areas of a title frame. Prints the loop's time as a share of SDL's;
// goal: the loop is no slower, or it has no reason to be in the game. Exits 1 on a miss.
// Beside them, without a goal, the whole surface shown between whole factors and below x 1
// (PictureScaler): to compare a change to the scaler.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <iomanip>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "platform/pixels.h"
#include "platform/shared/picture_scaler.h"
#include "platform/shared/surface_placement.h"

namespace {

using namespace velmira;

constexpr double Goal = 1.0;

struct Display {
  explicit Display(int scale)
      : placement(CentredPlacement(SurfaceWidth * scale + 240, SurfaceHeight * scale)),
        surface(static_cast<std::size_t>(SurfaceWidth) * SurfaceHeight),
        window(SDL_CreateRGBSurfaceWithFormat(0, SurfaceWidth * scale + 240, SurfaceHeight * scale,
                                              32, SDL_PIXELFORMAT_RGB888)),
        source(SDL_CreateRGBSurfaceWithFormatFrom(surface.data(), SurfaceWidth, SurfaceHeight, 32,
                                                  SurfaceWidth * 4, SDL_PIXELFORMAT_RGB888)) {
    for (std::size_t i = 0; i < surface.size(); ++i)
      surface[i] = static_cast<Pixel>(i * 2654435761U);
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
  }
  ~Display() {
    SDL_FreeSurface(source);
    SDL_FreeSurface(window);
  }
  PixelView Window() const {
    return {static_cast<Pixel*>(window->pixels), window->w, window->h, window->pitch / 4};
  }

  SurfacePlacement placement;
  std::vector<Pixel> surface;
  SDL_Surface* window;
  SDL_Surface* source;
};

// Whole: one area of 800 x 600. Title: thirty areas of 64 x 48 spread over the surface,
// about the 90,000 pixels a title frame repaints.
std::vector<PixelRect> Areas(bool whole) {
  if (whole) return {{0, 0, SurfaceWidth, SurfaceHeight}};
  std::vector<PixelRect> areas;
  for (int i = 0; i < 30; ++i) areas.push_back({(i * 97) % 730, (i * 53) % 540, 64, 48});
  return areas;
}

void Loop(benchmark::State& state) {
  const Display display(static_cast<int>(state.range(0)));
  const std::vector<PixelRect> areas = Areas(state.range(1) != 0);
  const PixelView from{const_cast<Pixel*>(display.surface.data()), SurfaceWidth, SurfaceHeight,
                       SurfaceWidth};
  for (auto _ : state) {
    for (const PixelRect& area : areas) ScaleInto(from, area, display.Window(), display.placement);
    benchmark::ClobberMemory();
  }
}

void Blit(benchmark::State& state) {
  const Display display(static_cast<int>(state.range(0)));
  const int scale = display.placement.scale;
  const std::vector<PixelRect> areas = Areas(state.range(1) != 0);
  for (auto _ : state) {
    for (const PixelRect& a : areas) {
      SDL_Rect source{a.x, a.y, a.width, a.height};
      SDL_Rect target{display.placement.left + a.x * scale, display.placement.top + a.y * scale,
                      a.width * scale, a.height * scale};
      SDL_BlitScaled(display.source, &source, display.window, &target);
    }
    benchmark::ClobberMemory();
  }
}

// Arguments: the width the 800 x 600 surface is shown at: x 1.5 and x 1.8 (two picture pixels
// under a target pixel at most), a phone's x 0.45 (three) and x 0.05 (twenty-one).
void Between(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  const int height = width * SurfaceHeight / SurfaceWidth;
  std::vector<Pixel> surface(static_cast<std::size_t>(SurfaceWidth) * SurfaceHeight);
  for (std::size_t i = 0; i < surface.size(); ++i) surface[i] = static_cast<Pixel>(i * 2654435761U);
  std::vector<Pixel> window(static_cast<std::size_t>(width) * height);
  PictureScaler scaler;
  scaler.Place(SurfaceWidth, SurfaceHeight, {0, 0, width, height});
  for (auto _ : state) {
    scaler.Scale({surface.data(), SurfaceWidth, SurfaceHeight, SurfaceWidth},
                 {0, 0, SurfaceWidth, SurfaceHeight}, {window.data(), width, height, width});
    benchmark::ClobberMemory();
  }
}

// Arguments: the scale (3 on 3840 x 2160, 2 on 2560 x 1440) and whole (1) or title areas (0).
BENCHMARK(Loop)->ArgsProduct({{2, 3}, {0, 1}})->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(Blit)->ArgsProduct({{2, 3}, {0, 1}})->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(Between)->Arg(1200)->Arg(1440)->Arg(360)->Arg(40)->Repetitions(5)->ReportAggregatesOnly(
    true);

class MedianReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
        times[run.run_name.function_name + "/" + run.run_name.args] = run.GetAdjustedCPUTime();
  }
  std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  bool missed = false;
  for (const char* args : {"/2/0", "/2/1", "/3/0", "/3/1"}) {
    const auto loop = reporter.times.find(std::string("Loop") + args);
    const auto blit = reporter.times.find(std::string("Blit") + args);
    if (loop == reporter.times.end() || blit == reporter.times.end() || blit->second <= 0) continue;
    const double ratio = loop->second / blit->second;
    std::cout << "scale " << args[1] << (args[3] == '1' ? ", whole surface" : ", title areas  ")
              << "  loop / SDL_BlitScaled " << std::fixed << std::setprecision(2) << ratio
              << " x (goal " << Goal << " x)" << (ratio > Goal ? "  MISSED" : "") << '\n';
    missed = missed || ratio > Goal;
  }
  return missed ? 1 : 0;
}
