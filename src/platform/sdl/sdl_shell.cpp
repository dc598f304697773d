#include "platform/sdl/sdl_shell.h"

#include <SDL.h>

#include <iostream>
#include <string>

namespace velmira {

void SdlShell::OpenUrl(std::string_view url) {
  // SDL starts the desktop's opener in a process of its own and returns as soon as it runs,
  // however long the opener and the browser take (about 25 ms here), so no thread is needed.
  const std::string address(url);
  if (SDL_OpenURL(address.c_str()) != 0)
    std::cerr << "velmira: cannot open " << address << ": " << SDL_GetError() << '\n';
}

}  // namespace velmira
