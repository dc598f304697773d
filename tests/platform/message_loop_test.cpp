/*
 * Drives the real SDL message loop over an in-memory store until a shell call throws, and checks
 * that the exception reaches the caller with the best score and the settings already stored. The
 * form is put into a state where one synthetic click on the web link is enough to reach the
 * failing shell.
 */
#include "platform/sdl/message_loop.h"

#include <gtest/gtest.h>

#include <system_error>

#include "assets/catalogue.h"
#include "game/main_form.h"
#include "platform/memory/memory_platform.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_sound.h"
#include "platform/sdl/sdl_timer.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/window_surface.h"

namespace velmira {
namespace {

// As starting a thread fails when the process has run out of them.
class FailingShell final : public Shell {
 public:
  void OpenGamePage() override {
    throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
  }
};

TEST(MessageLoop, AnExceptionInTheLoopStillStoresTheBestScoreAndTheSettings) {
  SdlMainWindow window("Velmira", SurfaceWidth, ToolbarHeight + SurfaceHeight);
  WindowSurface surface(window);
  SdlSound sound;
  SdlInput input;
  SdlTimer timer;
  FailingShell shell;
  MemoryStore store;
  const AssetCatalogue assets;
  TMainForm form(Platform{surface, sound, input, timer, window, shell, store}, assets,
                 FormConfig{1, "www.example.test"});
  form.FormCreate();
  window.Show();
  form.Game.RowsCleared = 7;
  form.Screen.WebLink.Rect = {10, 10, 100, 30};
  // Forgets whatever setup wrote, so the exact, ordered list of keys below covers only writes made
  // from here on.
  store.written.clear();

  // Events queued while the window was created and shown would otherwise be handled ahead of the
  // click.
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  SDL_Event click{};
  // The y is in window coordinates: less the toolbar it is 20, so the click lands at (20, 20),
  // inside the link's rectangle.
  click.button = SDL_MouseButtonEvent{SDL_MOUSEBUTTONDOWN, 0, window.Id(), 0,  SDL_BUTTON_LEFT,
                                      SDL_PRESSED,         1, 0,           20, ToolbarHeight + 20};
  ASSERT_EQ(SDL_PushEvent(&click), 1);
  MessageLoop loop(form, SdlPlatform{window, surface, input, sound, timer});
  EXPECT_THROW(loop.Run(), std::system_error);

  EXPECT_EQ(store.values["HiScore"].integer, 7);
  EXPECT_EQ(store.written, (std::vector<std::string>{"HiScore", "Sound", "WinLeft", "WinTop",
                                                     "WinWidth", "WinHeight"}));
}

}  // namespace
}  // namespace velmira
