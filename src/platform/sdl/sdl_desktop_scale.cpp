#include "platform/sdl/sdl_desktop_scale.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <cstdlib>

#include "platform/shared/desktop_scale.h"

namespace velmira {

double SdlDesktopScale(SDL_Window* window) {
  const char* gdkScale = std::getenv("GDK_SCALE");
  const char* resources = nullptr;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  const bool known = SDL_GetWindowWMInfo(window, &info);
  // A compositor's sizes are in its logical units, which carry its scale already.
  if (known && info.subsystem == SDL_SYSWM_WAYLAND) return 1;
  // X programs read the desktop's dots per inch from the resources the desktop sets.
  if (known && info.subsystem == SDL_SYSWM_X11)
    resources = XResourceManagerString(info.info.x11.display);
  return DesktopScale(resources ? resources : "", gdkScale ? gdkScale : "");
}

}  // namespace velmira
