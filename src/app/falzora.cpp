#include "app/falzora.h"

#include <SDL.h>

#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>
#include <string_view>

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
#include "platform/sdl/stderr_capture.h"
#include "platform/sdl/window_surface.h"

namespace velmira {

namespace {

constexpr const char* Title = "Velmira";

int CannotOpenWindow(std::string_view reason) {
  std::cerr << "velmira: cannot open a window: " << reason << '\n';
  return 1;
}

std::string WhyNoDisplay() {
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* display = std::getenv(variable);
    if (display && *display)
      return "the display \"" + std::string(display) + "\" cannot be reached";
  }
  if (const char* driver = std::getenv("SDL_VIDEODRIVER"); driver && *driver) return SDL_GetError();
  return "DISPLAY is not set";
}

// The desktop entry's name.
constexpr const char* AppId = "velmira";

bool OnWaylandSession() {
  const char* display = std::getenv("WAYLAND_DISPLAY");
  return display && *display;
}

// SDL's video for the whole run.
class SdlVideo {
 public:
  SdlVideo() {
    SDL_SetHint(SDL_HINT_APP_NAME, Title);
    // The compositor finds the icon by the desktop entry's name, whatever the program is
    // called on disk.
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", AppId, 0);
    // Only a desktop will do: SDL would otherwise fall back to drawing into memory, and the
    // game would run where nobody can see it. On a Wayland session the compositor's own
    // protocol draws sharp at its scale, where through XWayland the picture is enlarged
    // blurred; SDL_VIDEODRIVER, when set, still decides.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, OnWaylandSession() ? "wayland,x11" : "x11,wayland");
    // The game never moves the pointer, but SDL puts it back after every full-screen switch;
    // on Wayland, with the pointer hidden, it would lock the pointer to stand in for the move,
    // and SDL 2.26 crashes when the pointer shows again (on mutter, leaving full screen).
    SDL_SetHint(SDL_HINT_VIDEO_WAYLAND_EMULATE_MOUSE_WARP, "0");
    StderrCapture libraries;
    ready_ = SDL_Init(SDL_INIT_VIDEO) == 0;
    if (!ready_) return;
    libraries.PassOn();
    // On X11 the window's pixels go out as a shared-memory image; through OpenGL the same
    // picture costs ten times the processor time and 90 MiB more memory.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    if (driver == "x11") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // On Wayland the game hands the compositor buffers of its own (wayland_picture.h); where
    // it cannot, SDL keeps the window's pixels at its logical size and enlarges them to the
    // output's through OpenGL: by repeated pixels, so at a whole scale every game pixel is a
    // sharp square, as on X11 at a whole factor.
    if (driver == "wayland") SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  }
  ~SdlVideo() { SDL_Quit(); }
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;

  bool Ready() const { return ready_; }

 private:
  bool ready_ = false;
};

void Play(SdlMainWindow& window) {
  WindowSurface surface(window);
  SdlSound sound;
  SdlInput input;
  SdlTimer timer;
  SdlShell shell(VELMIRA_WEB_URL);
  auto store = OpenSettingsStore();
  const AssetCatalogue assets;

  const Platform platform{surface, sound, input, timer, window, shell, *store};
  TMainForm form(platform, assets, FormConfig{SeedFromTimeOfDay(), VELMIRA_WEB_ADDRESS});
  surface.SetPainters([&form](PixelView strip) { form.PaintToolbar(strip); },
                      [&form](PixelView client) { form.PaintHint(client); });
  form.FormCreate();
  window.Show();
  MessageLoop(form, SdlPlatform{window, surface, input, sound, timer}).Run();
}

}  // namespace

int Falzora() {
  const SdlVideo video;
  if (!video.Ready()) return CannotOpenWindow(WhyNoDisplay());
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
