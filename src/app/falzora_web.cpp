// The program in a web page: the same form as on the desktop over the browser's platform
// pieces. main returns at once; the browser's events drive the game from then on.

#include <exception>
#include <iostream>
#include <memory>

#include "assets/catalogue.h"
#include "engine/random.h"
#include "game/main_form.h"
#include "platform/web/local_storage_backend.h"
#include "platform/web/web_input.h"
#include "platform/web/web_loop.h"
#include "platform/web/web_shell.h"
#include "platform/web/web_sound.h"
#include "platform/web/web_surface.h"
#include "platform/web/web_timer.h"
#include "platform/web/web_window.h"
#include "store/file_settings_store.h"

namespace velmira {

namespace {

// Everything lives as long as the page.
struct WebGame {
  WebSurface surface;
  WebWindow window{surface};
  WebSound sound;
  WebInput input;
  WebTimer timer;
  WebShell shell{VELMIRA_WEB_URL};
  FileSettingsStore store{std::make_unique<LocalStorageBackend>(), std::cerr};
  AssetCatalogue assets;
  TMainForm form{Platform{surface, sound, input, timer, window, shell, store}, assets,
                 FormConfig{SeedFromTimeOfDay(), VELMIRA_WEB_ADDRESS}};
  WebLoop run{form, WebPlatform{window, surface, input, sound, timer}};
};

}  // namespace

}  // namespace velmira

int main() {
  using namespace velmira;
  try {
    auto* game = new WebGame;
    game->surface.SetPainters([game](PixelView strip) { game->form.PaintToolbar(strip); },
                              [game](PixelView client) { game->form.PaintHint(client); });
    game->run.Start();
  } catch (const std::exception& e) {
    std::cerr << "velmira: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
