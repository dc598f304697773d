// The program in a web page: the same form as on the desktop over the browser's platform
// pieces. main returns at once; the browser's events drive the game from then on.

#include <exception>
#include <iostream>
#include <memory>
#include <string>

#include <emscripten/emscripten.h>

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

WebGame* live = nullptr;

// A box's blocks as [column, row] from the piece's own column and row, rows counting up.
void AppendBlocks(std::string& out, const TPieceGrid& grid) {
  out += '[';
  bool first = true;
  for (int i = 1; i <= 5; ++i)
    for (int j = 1; j <= 5; ++j)
      if (grid(i, j) != 0) {
        out += (first ? "[" : ",[") + std::to_string(i - 1) + ',' + std::to_string(1 - j) + ']';
        first = false;
      }
  out += ']';
}

}  // namespace

}  // namespace velmira

extern "C" {

// The well and the falling piece as JSON, for the tests to steer a game by: each of the piece's
// four turns as the rules' own right turns make it, starting from the one it has now.
EMSCRIPTEN_KEEPALIVE const char* velmira_game_state_for_tests() {
  using namespace velmira;
  static std::string out;
  if (!live) return "null";
  FalzoraEngine& game = live->form.Game;
  out = "{\"state\":\"";
  out += GameStateName(game.GameState);
  out += "\",\"x\":" + std::to_string(game.PieceX) + ",\"y\":" + std::to_string(game.PieceY) +
         ",\"rows\":" + std::to_string(game.RowsCleared) + ",\"well\":[";
  for (int r = 1; r <= WellRows; ++r) {
    out += r > 1 ? ",\"" : "\"";
    for (int c = 1; c <= WellColumns; ++c) out += game.Board(c, r) != 0 ? 'X' : '.';
    out += '"';
  }
  out += "],\"turns\":[";
  // Turned on a copy, so the game's own piece is left as it is.
  FalzoraEngine turned = game;
  for (int turn = 0; turn < 4; ++turn) {
    if (turn > 0) {
      out += ',';
      turned.RotateRight();
    }
    AppendBlocks(out, turned.CurShape);
  }
  out += "]}";
  return out.c_str();
}
}

int main() {
  using namespace velmira;
  try {
    auto* game = new WebGame;
    live = game;
    game->surface.SetPainters([game](PixelView strip) { game->form.PaintToolbar(strip); },
                              [game](PixelView client) { game->form.PaintHint(client); });
    game->run.Start();
  } catch (const std::exception& e) {
    std::cerr << "velmira: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
