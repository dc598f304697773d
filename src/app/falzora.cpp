#include "app/falzora.h"

#include <SDL.h>

#include <exception>
#include <iostream>

#include "app/settings_folder.h"
#include "assets/catalogue.h"
#include "engine/random.h"
#include "game/main_form.h"
#include "platform/sdl/message_loop.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_shell.h"
#include "platform/sdl/sdl_sound.h"
#include "platform/sdl/sdl_timer.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/window_surface.h"

namespace velmira {

namespace {

constexpr const char* Title = "Velmira";

int CannotOpenWindow(const char* reason) {
  std::cerr << "velmira: cannot open a window: " << reason << '\n';
  return 1;
}

// SDL from the first window to the last sound.
struct SdlVideo {
  SdlVideo() {
    // The window's pixels go out as a shared-memory image; OpenGL would cost ten times the
    // processor time and 90 MiB for the same picture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_APP_NAME, Title);
    ready = SDL_Init(SDL_INIT_VIDEO) == 0;
  }
  ~SdlVideo() { SDL_Quit(); }
  bool ready = false;
};

void Play(SdlMainWindow& window) {
  WindowSurface surface(window);
  SdlSound sound;
  SdlInput input;
  SdlTimer timer;
  SdlShell shell;
  auto store = OpenSettingsStore();
  const AssetCatalogue assets;

  const Platform platform{surface, sound, input, timer, window, shell, *store};
  TMainForm form(platform, assets,
                 FormConfig{SeedFromTimeOfDay(), VELMIRA_WEB_ADDRESS, VELMIRA_WEB_URL});
  surface.SetPainters([&form](PixelView strip) { form.PaintToolbar(strip); },
                      [&form](PixelView client) { form.PaintHint(client); });
  form.FormCreate();
  window.Show();
  MessageLoop(form, SdlPlatform{window, surface, input, sound, timer}).Run();
}

}  // namespace

int Falzora() {
  SdlVideo video;
  if (!video.ready) return CannotOpenWindow(SDL_GetError());
  try {
    SdlMainWindow window(Title, SurfaceWidth, ToolbarHeight + SurfaceHeight);
    try {
      Play(window);
    } catch (const std::exception& e) {
      std::cerr << "velmira: " << e.what() << '\n';
      return 1;
    }
  } catch (const std::exception& e) {
    return CannotOpenWindow(e.what());
  }
  return 0;
}

}  // namespace velmira
