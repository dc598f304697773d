// The floor of the desktop measurements: the least a program can do to show an 800 x 629
// window at twenty frames a second on this path. It opens the window, and every 50 ms sends
// its whole picture through the window surface, with framebuffer acceleration off as the
// game has it. It paints nothing and runs until the window is closed or it is terminated.
#include <SDL.h>

#include <cstdio>

int main() {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "present-floor: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window =
      SDL_CreateWindow("Floor", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 800, 629, 0);
  SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
  if (!surface) {
    std::fprintf(stderr, "present-floor: %s\n", SDL_GetError());
    return 1;
  }
  constexpr Uint64 Interval = 50;
  Uint64 next = SDL_GetTicks64() + Interval;
  for (bool running = true; running;) {
    const Uint64 now = SDL_GetTicks64();
    if (now < next) {
      // Events or the end of the wait: either way the clock is read again before presenting.
      SDL_Event event;
      if (SDL_WaitEventTimeout(&event, static_cast<int>(next - now))) {
        do {
          if (event.type == SDL_QUIT) running = false;
          if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            surface = SDL_GetWindowSurface(window);
        } while (SDL_PollEvent(&event));
      }
      continue;
    }
    if (surface) SDL_UpdateWindowSurface(window);
    while (next <= now) next += Interval;
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
