#pragma once

// The scale the desktop announces to the window's programs (desktop_scale.h).

#include <SDL.h>

namespace velmira {

double SdlDesktopScale(SDL_Window* window);

}  // namespace velmira
