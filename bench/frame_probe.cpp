// Put into the game with LD_PRELOAD by scripts/bench-desktop, it writes one line for every
// picture the game sends to its window, to the file named by VELMIRA_PROBE_LOG:
//
//   <monotonic ns> <wall-clock us> <drawn> <well left>
//
// taken when the picture has gone out. <drawn> is 1 when anything shows on the 800 x 600
// surface below the toolbar (0 before the first tick). <well left> is the left edge, in
// surface pixels, of everything in the well but its empty-cell dots, or -1 when the well is
// empty; it is looked for only when VELMIRA_PROBE_WELL is set, since it reads a quarter of
// the picture. The game itself is not changed: this sits between it and SDL.
#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

constexpr int StripHeight = 29;
constexpr Uint32 DotColour = 0x444444;

long long Now(clockid_t clock, long long unit) {
  timespec time{};
  clock_gettime(clock, &time);
  return (static_cast<long long>(time.tv_sec) * 1000000000 + time.tv_nsec) / unit;
}

Uint32 At(const SDL_Surface* surface, int x, int y) {
  const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
  return reinterpret_cast<const Uint32*>(row)[x] & 0xFFFFFF;
}

bool Drawn(const SDL_Surface* surface) {
  for (int y = StripHeight; y < surface->h; y += 7)
    for (int x = 0; x < surface->w; x += 7)
      if (At(surface, x, y) != 0) return true;
  return false;
}

int WellLeft(const SDL_Surface* surface) {
  // The inside of the well: x 30 .. 279, y 20 .. 569 on the surface.
  for (int x = 30; x < 280; ++x)
    for (int y = 20; y < 570; ++y) {
      const Uint32 pixel = At(surface, x, StripHeight + y);
      if (pixel != 0 && pixel != DotColour) return x;
    }
  return -1;
}

void Log(SDL_Window* window) {
  static const int fd = [] {
    const char* path = std::getenv("VELMIRA_PROBE_LOG");
    return path ? open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644) : -1;
  }();
  static const bool wantWell = std::getenv("VELMIRA_PROBE_WELL") != nullptr;
  if (fd < 0) return;
  const long long monotonic = Now(CLOCK_MONOTONIC, 1);
  const long long wall = Now(CLOCK_REALTIME, 1000);
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  const bool readable = surface && surface->format->BytesPerPixel == 4 && surface->w >= 800 &&
                        surface->h >= StripHeight + 600;
  const int drawn = readable && Drawn(surface) ? 1 : 0;
  const int left = readable && wantWell ? WellLeft(surface) : -1;
  dprintf(fd, "%lld %lld %d %d\n", monotonic, wall, drawn, left);
}

template <typename Function>
Function Real(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int count) {
  static const auto real =
      Real<int (*)(SDL_Window*, const SDL_Rect*, int)>("SDL_UpdateWindowSurfaceRects");
  const int result = real(window, rects, count);
  Log(window);
  return result;
}

extern "C" int SDL_UpdateWindowSurface(SDL_Window* window) {
  static const auto real = Real<int (*)(SDL_Window*)>("SDL_UpdateWindowSurface");
  const int result = real(window);
  Log(window);
  return result;
}
