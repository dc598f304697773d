#include "platform/sdl/sdl_shell.h"

#include <SDL.h>

#include <string>
#include <thread>

namespace velmira {

void SdlShell::OpenUrl(std::string_view url) {
  // SDL waits for the desktop's opener to finish, and some openers wait for the browser;
  // the game must not stand still meanwhile. A failure is not looked at.
  std::thread([address = std::string(url)] { SDL_OpenURL(address.c_str()); }).detach();
}

}  // namespace velmira
