// The core's share of a start, in a fresh process as the program makes it: decoding the
// pictures, building the game, its start-up up to the timer, and painting and presenting the
// first title frame, with in-memory platform pieces standing in for SDL. Then, apart, the
// ten photographs, which the program decodes only when the play screen first shows them.
// Prints the milliseconds on one line: decode form title total photographs.
#include <chrono>
#include <cstdio>

#include "assets/catalogue.h"
#include "game/main_form.h"
#include "platform/memory/memory_platform.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

}  // namespace

int main() {
  using namespace velmira;
  MemoryPlatform memory;

  const Clock::time_point start = Clock::now();
  const AssetCatalogue assets;
  const Clock::time_point decoded = Clock::now();
  TMainForm form(memory.Pieces(), assets, FormConfig{1, "www.korvan-games.example/velmira"});
  form.FormCreate();
  const Clock::time_point created = Clock::now();
  form.GameTimerTimer();
  const Clock::time_point painted = Clock::now();
  if (memory.surface.presents != 1) {
    std::fprintf(stderr, "start-core: the first tick presented %d frames\n",
                 memory.surface.presents);
    return 1;
  }
  for (int i = 0; i < PhotoCount; ++i) assets.Photo(i);
  const Clock::time_point photos = Clock::now();
  std::printf("%.2f %.2f %.2f %.2f %.2f\n", Ms(start, decoded), Ms(decoded, created),
              Ms(created, painted), Ms(start, painted), Ms(painted, photos));
  return 0;
}
