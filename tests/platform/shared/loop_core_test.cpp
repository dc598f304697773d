#include "platform/shared/loop_core.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <utility>

#include "assets/catalogue.h"
#include "engine/falzora_engine.h"
#include "game/main_form.h"
#include "platform/memory/memory_platform.h"
#include "platform/shared/key_input.h"
#include "platform/shared/scheduled_timer.h"

namespace velmira {
namespace {

std::uint64_t fakeNow = 0;
std::uint64_t FakeClock() {
  return fakeNow;
}

class FakeKeys final : public KeyInput {
 public:
  std::set<VirtualKey> down;  // the keys the keyboard reports as down
  bool pad = false;
  bool ReadsEveryTick() const override { return pad; }

 private:
  bool KeyHeld(VirtualKey key) const override { return down.contains(key); }
  InputStates Poll() override { return {}; }
};

// The platform as the core sees it, the window being the in-memory one: x 1 below a 29-pixel
// strip.
class FakeHost final : public LoopHost {
 public:
  explicit FakeHost(MemoryWindow& window) : window_(window) {}
  std::uint64_t Now() const override { return fakeNow; }
  void SetAudible(bool on) override { audible = on; }
  bool TakeCloseRequest() override {
    return std::exchange(closeAsked, false) | std::exchange(window_.closed, false);
  }
  void RequestClose() override { closeAsked = true; }
  PointerSpot Locate(int x, int y) const override {
    return LocatePointer(SurfacePlacement{0, ToolbarHeight, 1}, ToolbarHeight, x, y);
  }
  bool FullScreen() const override { return false; }
  void PointerOverSurface(bool over) override { overSurface = over; }

  bool audible = false;
  bool closeAsked = false;
  bool overSurface = false;

 private:
  MemoryWindow& window_;
};

class ThrowingShell final : public Shell {
 public:
  void OpenGamePage() override { throw std::runtime_error("no thread left"); }
};

class LoopCoreTest : public ::testing::Test, protected MemoryPlatform {
 protected:
  LoopCoreTest() { fakeNow = 10'000; }

  FakeKeys keys;
  ScheduledTimer gameTimer{FakeClock};
  ThrowingShell throwingShell;
  FakeHost host{window};
  AssetCatalogue assets;
  TMainForm form{Platform{surface, sound, keys, gameTimer, window, throwingShell, store}, assets,
                 FormConfig{1, "www.example.test"}};
  LoopCore core{form, gameTimer, keys, host};

  void SetUp() override {
    form.FormCreate();
    core.Step();  // the first frame
    core.SetFocus(true);
  }

  // Runs the loop as a platform does for ms milliseconds without events, waking whenever the
  // core has something to do; waitWakesForInput lets it sleep through quiet ticks.
  int Run(std::uint64_t ms, bool waitWakesForInput = false) {
    const std::uint64_t until = fakeNow + ms;
    int ticks = 0;
    while (core.Running()) {
      core.PostponeQuietTicks(waitWakesForInput);
      const auto wait = core.WaitTime();
      const bool last = !wait || fakeNow + *wait > until;
      fakeNow = last ? until : fakeNow + *wait;
      ticks += core.RunPostponedTicks();
      ticks += core.Step();
      if (last) break;
    }
    return ticks;
  }

  void StartGame() {
    form.NewGame();
    form.Game.NextKind = 1;
    while (form.Game.GameState != TGameState::gsFalling) Run(50);
  }
};

TEST_F(LoopCoreTest, TicksKeepTheBeatOnlyWhileTheWindowHasTheFocus) {
  EXPECT_EQ(Run(1000), 20);
  core.SetFocus(false);
  EXPECT_FALSE(host.audible);
  EXPECT_EQ(Run(1000), 0);
  EXPECT_FALSE(core.WaitTime().has_value());
  core.SetFocus(true);
  EXPECT_TRUE(host.audible);
  EXPECT_EQ(Run(1000), 21);  // the tick that fell due meanwhile comes at once, the missed not
}

// A window the desktop never gives the focus, as a Wayland compositor does with one that has
// shown nothing yet.
class UnfocusedLoopTest : public LoopCoreTest {
 protected:
  void SetUp() override { form.FormCreate(); }
};

TEST_F(UnfocusedLoopTest, TheTitleShowsOnceWithoutTheFocus) {
  EXPECT_EQ(core.WaitTime(), 0u);
  EXPECT_EQ(Run(1000), 1);
  ASSERT_GT(surface.presents, 0);
  const std::vector<Pixel> title = surface.LastPresented();
  EXPECT_NE(std::count(title.begin(), title.end(), title.front()),
            static_cast<std::ptrdiff_t>(title.size()));
  const int presents = surface.presents;
  EXPECT_FALSE(core.WaitTime().has_value());  // then only an event wakes the loop
  EXPECT_EQ(Run(1000), 0);
  EXPECT_EQ(surface.presents, presents);
}

TEST_F(LoopCoreTest, HoldingNewGameDoesNotHoldUpTheBeat) {
  // The key repeats faster than the beat; each repeat starts a new game, which switches on
  // the timer that is on already.
  int ticks = 0;
  for (int n = 0; n < 33; ++n) {
    core.KeyDown(VK_F2, {}, n > 0);
    ticks += Run(30);
  }
  EXPECT_GE(ticks, 19);
}

TEST_F(LoopCoreTest, AKeyTappedBetweenTwoTicksMovesThePieceOnce) {
  StartGame();
  const int x = form.Game.PieceX;
  core.KeyDown(VK_LEFT, {}, false);  // and up again before the tick: the devices show nothing
  Run(50);
  EXPECT_EQ(form.Game.PieceX, x - 1);
  Run(500);
  EXPECT_EQ(form.Game.PieceX, x - 1);
}

TEST_F(LoopCoreTest, AWindowCommandOnTheTitleLeavesTheNextGamesFirstPieceAlone) {
  // Alt+Enter to full screen and back, tapped: a browser without full screen for pages
  // changes no focus on the way, which would forget the Enter that drops.
  core.KeyDown(VK_RETURN, TShiftState{.Alt = true}, false);
  Run(100);
  core.KeyDown(VK_RETURN, TShiftState{.Alt = true}, false);
  Run(100);
  ASSERT_FALSE(form.FullScreen);
  StartGame();
  Run(100);
  EXPECT_GT(form.Game.PieceY, WellRows / 2);  // not dropped
}

TEST_F(LoopCoreTest, AKeyHeldWithAltIsTheWindowsUntilItIsReleased) {
  // Alt+Enter as a hand holds it, over the ticks that follow the switch; Alt may be let go
  // first. Pressed again alone, Enter drops as ever.
  for (const bool altUpFirst : {false, true}) {
    StartGame();
    Run(100);
    const bool fullScreen = form.FullScreen;
    keys.down.insert(VK_MENU);
    core.KeyDown(VK_MENU, TShiftState{.Alt = true}, false);
    keys.down.insert(VK_RETURN);
    core.KeyDown(VK_RETURN, TShiftState{.Alt = true}, false);
    Run(100);
    keys.down.erase(altUpFirst ? VK_MENU : VK_RETURN);
    Run(50);
    keys.down.clear();
    Run(50);
    EXPECT_NE(form.FullScreen, fullScreen);
    EXPECT_GT(form.Game.PieceY, WellRows / 2) << "dropped; Alt up first: " << altUpFirst;

    keys.down.insert(VK_RETURN);
    core.KeyDown(VK_RETURN, {}, false);
    Run(50);
    keys.down.clear();
    Run(50);
    EXPECT_LT(form.Game.PieceY, WellRows / 2) << "not dropped; Alt up first: " << altUpFirst;
  }
}

TEST_F(LoopCoreTest, QuietTicksAreSleptThroughAndRunBeforeTheKeyThatWokeTheLoop) {
  StartGame();
  Run(100);  // the piece has shown
  const int x = form.Game.PieceX;
  core.PostponeQuietTicks(true);
  const auto wait = core.WaitTime();
  ASSERT_TRUE(wait.has_value());
  EXPECT_GT(*wait, 50u);  // a piece waiting for gravity sleeps through ticks

  fakeNow += 120;  // a tap wakes the loop after two postponed deadlines
  EXPECT_EQ(core.RunPostponedTicks(), 2);
  core.KeyDown(VK_LEFT, {}, false);
  EXPECT_EQ(core.Step(), 0);
  EXPECT_EQ(Run(50, true), 1);
  EXPECT_EQ(form.Game.PieceX, x - 1);

  keys.pad = true;  // a pad is read by the ticks, which then all run on time
  core.PostponeQuietTicks(true);
  EXPECT_LE(core.WaitTime().value_or(0), 50u);
}

TEST_F(LoopCoreTest, ThePointerRestingOnTheToolbarShowsTheHintEvenWithoutTheFocus) {
  core.SetFocus(false);
  const int x = form.ToolBar.ButtonLeft(ToolbarButton::Help) + 4;
  core.PointerMoved(x, 10);
  EXPECT_FALSE(host.overSurface);
  EXPECT_EQ(core.WaitTime(), 100u);
  const int changes = window.toolbarChanges;
  Run(2000);
  EXPECT_GT(window.toolbarChanges, changes);

  core.PointerMoved(x, ToolbarHeight + 10);
  EXPECT_TRUE(host.overSurface);
  EXPECT_FALSE(core.WaitTime().has_value());
}

TEST_F(LoopCoreTest, AToolbarButtonClicksOnlyWhereItIsReleased) {
  const int exit = form.ToolBar.ButtonLeft(ToolbarButton::Exit) + 4;
  core.ButtonDown(exit, 10, true);
  core.ButtonUp(exit, ToolbarHeight + 100, true);
  EXPECT_TRUE(core.Running());

  core.ButtonDown(exit, 10, false);  // another button than the first does nothing there
  core.ButtonUp(exit, 10, false);
  EXPECT_TRUE(core.Running());

  form.Game.RowsCleared = 0;
  store.written.clear();
  core.ButtonDown(exit, 10, true);
  core.ButtonUp(exit, 10, true);
  EXPECT_FALSE(core.Running());
  EXPECT_FALSE(store.written.empty());
}

TEST_F(LoopCoreTest, TheSystemsCloseCommandStoresTheSettingsAndEndsTheLoop) {
  core.KeyDown(VK_F4, TShiftState{.Alt = true}, false);
  EXPECT_FALSE(core.Running());
  EXPECT_EQ(store.written, (std::vector<std::string>{"HiScore", "Sound", "WinLeft", "WinTop"}));
  EXPECT_EQ(Run(1000), 0);
}

TEST_F(LoopCoreTest, AnExceptionLeavingTheLoopStoresTheBestScoreAndTheSettingsOnce) {
  form.Game.RowsCleared = 7;
  form.Screen.WebLink.Rect = {10, 10, 100, 30};
  store.written.clear();
  EXPECT_THROW(core.Guard([&] { core.ButtonDown(20, ToolbarHeight + 20, true); }),
               std::runtime_error);
  EXPECT_EQ(store.values["HiScore"].integer, 7);
  EXPECT_EQ(store.written, (std::vector<std::string>{"HiScore", "Sound", "WinLeft", "WinTop"}));
  EXPECT_FALSE(core.Running());
  EXPECT_THROW(core.Guard([] { throw std::runtime_error("again"); }), std::runtime_error);
  EXPECT_EQ(store.written.size(), 4u);
}

}  // namespace
}  // namespace velmira
