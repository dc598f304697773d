#include "platform/sdl/sdl_shell.h"

#include <SDL.h>

#include <iostream>

namespace velmira {

void SdlShell::Open(const std::string& url) {
  // SDL starts the desktop's opener in a process of its own and returns as soon as it runs,
  // however long the opener and the browser take (about 25 ms here), so no thread is needed.
  if (SDL_OpenURL(url.c_str()) != 0)
    std::cerr << "velmira: cannot open " << url << ": " << SDL_GetError() << '\n';
}

}  // namespace velmira
