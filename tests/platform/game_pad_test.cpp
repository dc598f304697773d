// Pads in play: the game's own ticks read SdlInput through the loop core while SDL's events
// are pumped before every turn, as the message loop does; the pads are SDL's virtual ones.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "assets/catalogue.h"
#include "game/main_form.h"
#include "platform/memory/memory_platform.h"
#include "platform/sdl/sdl_input.h"
#include "platform/shared/loop_core.h"
#include "platform/shared/scheduled_timer.h"
#include "virtual_pad.h"

namespace velmira {
namespace {

using test::VirtualPad;

// The one clock behind the timer, the host and the loop. Time passes only where Run moves it, so
// the tests neither sleep nor depend on the machine's speed.
std::uint64_t fakeNow = 0;
std::uint64_t FakeClock() {
  return fakeNow;
}

// Stands in for the desktop: always in a window, never asked to close, and on the same clock as
// gameTimer, so that waits and ticks are measured on one scale.
class QuietHost final : public LoopHost {
 public:
  std::uint64_t Now() const override { return fakeNow; }
  void SetAudible(bool) override {}
  bool TakeCloseRequest() override { return false; }
  void RequestClose() override {}
  PointerSpot Locate(int x, int y) const override {
    return LocatePointer(SurfacePlacement{0, ToolbarHeight, 1}, ToolbarHeight, x, y);
  }
  bool FullScreen() const override { return false; }
  void PointerOverSurface(bool) override {}
};

class PadPlayTest : public testing::Test, protected MemoryPlatform {
 protected:
  // The clock is a global and would otherwise carry over the time reached by the test before.
  PadPlayTest() { fakeNow = 10'000; }

  // NewGame only leaves the game waiting for its first piece, which a tick brings in. The tests
  // compare PieceX and PieceY, so they may start only once that piece is falling.
  void SetUp() override {
    form.FormCreate();
    core.SetFocus(true);
    form.NewGame();
    while (form.Game.GameState != TGameState::gsFalling) Run(50);
    Run(500);  // no pad yet: the loop sleeps through the quiet ticks
  }

  // The loop on X for ms milliseconds: its wait wakes for every event, so without a pad it
  // sleeps through quiet ticks; no pad move wakes it.
  void Run(std::uint64_t ms) {
    // The last wait is cut short at until. From 10000 with 50 ms to run, a wait of 30 leads to a
    // turn at 10030; the next would end at 10060, so the clock stops at 10050 for one final turn.
    // An empty wait also goes straight to the end.
    const std::uint64_t until = fakeNow + ms;
    while (core.Running()) {
      core.PostponeQuietTicks(true);
      const auto wait = core.WaitTime();
      const bool last = !wait || fakeNow + *wait > until;
      fakeNow = last ? until : fakeNow + *wait;
      // Ticks put off during the wait belong to the time before the new events, so they run first
      // and still read the old pad state.
      core.RunPostponedTicks();
      SDL_PumpEvents();
      core.Step();
      if (last) break;
    }
  }

  // Counts since the start of the test. The list is not cleared between steps, so a repeated check
  // needs the count from before as its base.
  int Played(const std::string& cue) const {
    return static_cast<int>(std::count(sound.played.begin(), sound.played.end(), cue));
  }

  // Members are built in this order and destroyed in reverse. The form takes pads, gameTimer and
  // assets, and the core takes the form, so each has to stay below what it is given.
  SdlInput pads;
  ScheduledTimer gameTimer{FakeClock};
  QuietHost host;
  AssetCatalogue assets;
  TMainForm form{Platform{surface, sound, pads, gameTimer, window, shell, store}, assets,
                 FormConfig{1, "www.example.test"}};
  LoopCore core{form, gameTimer, pads, host};
};

// A hold on the pad, and its release.
struct Hold {
  const char* name;
  // Called with true to press and with false to let go.
  std::function<void(VirtualPad&, bool)> hold;
};

const Hold DPadLeft{"D-pad left", [](VirtualPad& pad, bool down) {
                      pad.Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, down);
                    }};
const Hold DPadRight{"D-pad right", [](VirtualPad& pad, bool down) {
                       pad.Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, down);
                     }};
const Hold StickLeft{"stick left", [](VirtualPad& pad, bool down) {
                       // The ends of an SDL axis differ by one: -32768 on this side, 32767 on the
                       // other, with 0 at rest.
                       pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, down ? -32768 : 0);
                     }};
const Hold StickRight{"stick right", [](VirtualPad& pad, bool down) {
                        pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, down ? 32767 : 0);
                      }};
const Hold DPadUp{"D-pad up", [](VirtualPad& pad, bool down) {
                    pad.Button(SDL_CONTROLLER_BUTTON_DPAD_UP, down);
                  }};
const Hold StickDown{"stick down", [](VirtualPad& pad, bool down) {
                       // SDL's vertical axis grows downwards, so the positive end is down.
                       pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, down ? 32767 : 0);
                     }};

TEST_F(PadPlayTest, APadPluggedInDuringPlaySteersByDPadAndStickAndDropsByItsFirstButton) {
  VirtualPad pad = VirtualPad::Controller();
  ASSERT_TRUE(pad.Ready()) << SDL_GetError();
  Run(50);  // plugged in, and at rest until a hand takes it
  struct Case {
    Hold hold;
    int columns;
    int turns;
  };
  // Left and right alternate, so the piece ends each pair in the column where it began and stays
  // clear of the walls.
  for (const Case& c : {Case{DPadLeft, -1, 0}, Case{DPadRight, 1, 0}, Case{StickLeft, -1, 0},
                        Case{StickRight, 1, 0}, Case{DPadUp, 0, 1}, Case{StickDown, 0, 1}}) {
    SCOPED_TRACE(c.hold.name);
    const int x = form.Game.PieceX;
    const int turns = Played("rotate");
    c.hold.hold(pad, true);
    // A tick is 50 ms, so a hold this short moves or turns the piece once.
    Run(50);
    EXPECT_EQ(form.Game.PieceX, x + c.columns);
    EXPECT_EQ(Played("rotate"), turns + c.turns);
    c.hold.hold(pad, false);
    // Four more ticks would show a hold that had not ended as further moves or turns.
    Run(200);
    EXPECT_EQ(form.Game.PieceX, x + c.columns) << "let go, the piece stays";
    EXPECT_EQ(Played("rotate"), turns + c.turns);
  }

  const int y = form.Game.PieceY;
  pad.Button(SDL_CONTROLLER_BUTTON_A, true);
  Run(50);
  EXPECT_EQ(Played("drop"), 1);
  // Gravity takes at most one row in a single tick, so more than five rows can only come from the
  // drop.
  EXPECT_LT(form.Game.PieceY, y - 5);
}

TEST_F(PadPlayTest, APadPulledOutWhileHeldLetsGoOfEverything) {
  for (const Hold& hold : {DPadLeft, StickRight}) {
    SCOPED_TRACE(hold.name);
    VirtualPad pad = VirtualPad::Controller();
    ASSERT_TRUE(pad.Ready()) << SDL_GetError();
    Run(50);
    const int x = form.Game.PieceX;
    hold.hold(pad, true);
    // A second control is held as well, so that unplugging has to release more than the steering.
    pad.Button(SDL_CONTROLLER_BUTTON_B, true);
    Run(50);
    ASSERT_NE(form.Game.PieceX, x);
    pad.Unplug();
    // No tick runs between Unplug and this line, so any later change of column comes from input
    // left held.
    const int movedTo = form.Game.PieceX;
    Run(1000);
    EXPECT_EQ(form.Game.PieceX, movedTo) << "the piece went on moving on its own";
    EXPECT_TRUE(pads.States().none());
    EXPECT_FALSE(pads.ReadsEveryTick());
  }
}

TEST_F(PadPlayTest, ASecondPadSteersAlongsideTheFirst) {
  VirtualPad first = VirtualPad::Controller();
  VirtualPad second(SDL_JOYSTICK_TYPE_UNKNOWN, 2, 4, 1);  // a plain joystick with a hat
  ASSERT_TRUE(first.Ready() && second.Ready()) << SDL_GetError();
  Run(50);
  int x = form.Game.PieceX;
  second.Hat(SDL_HAT_LEFT);
  Run(50);
  EXPECT_EQ(form.Game.PieceX, x - 1) << "the second pad steers while the first lies idle";
  second.Hat(SDL_HAT_CENTERED);
  DPadRight.hold(first, true);
  Run(50);
  // One step left by the second pad and one right by the first cancel out, hence x itself.
  EXPECT_EQ(form.Game.PieceX, x) << "and the first one too";
  DPadRight.hold(first, false);
  Run(50);

  first.Unplug();
  x = form.Game.PieceX;
  second.Hat(SDL_HAT_RIGHT);
  Run(50);
  EXPECT_EQ(form.Game.PieceX, x + 1) << "the pad left in steers on";
  second.Hat(SDL_HAT_CENTERED);
  second.Button(0, true);
  Run(50);
  EXPECT_EQ(Played("drop"), 1);
}

// A device plugged in away from rest, and how it comes to rest.
struct Restless {
  const char* name;
  std::function<VirtualPad()> plug;
  std::function<void(VirtualPad&)> rest;
  Hold right;
};

const Restless Pedals{
    "a wheel, its pedals at the end of their travel",
    [] {
      // The axes are set before the loop runs again, so its first look at the wheel finds the
      // pedals already off rest.
      VirtualPad wheel(SDL_JOYSTICK_TYPE_WHEEL, 3, 4, 0);
      wheel.Axis(1, -32768);
      wheel.Axis(2, -32768);
      return wheel;
    },
    [](VirtualPad& wheel) {
      wheel.Axis(1, 0);
      wheel.Axis(2, 0);
    },
    {"wheel right", [](VirtualPad& wheel, bool down) { wheel.Axis(0, down ? 32767 : 0); }}};
// Copies DPadRight while being initialised, so it has to stay below it in this file.
const Restless Latched{"a pad with its first button latched down",
                       [] {
                         VirtualPad pad = VirtualPad::Controller();
                         pad.Button(SDL_CONTROLLER_BUTTON_A, true);
                         return pad;
                       },
                       [](VirtualPad& pad) { pad.Button(SDL_CONTROLLER_BUTTON_A, false); },
                       DPadRight};

TEST_F(PadPlayTest, ADeviceOffRestWhenPluggedInSteersNothingUntilItHasRested) {
  for (const Restless& c : {Pedals, Latched}) {
    SCOPED_TRACE(c.name);
    VirtualPad device = c.plug();
    ASSERT_TRUE(device.Ready()) << SDL_GetError();
    const int x = form.Game.PieceX;
    const int turns = Played("rotate");
    const int drops = Played("drop");
    Run(300);
    EXPECT_EQ(form.Game.PieceX, x);
    EXPECT_EQ(Played("rotate"), turns);
    EXPECT_EQ(Played("drop"), drops);

    // The first device is still off rest here, which shows that waiting for rest holds back that
    // device alone.
    VirtualPad pad = VirtualPad::Controller();
    ASSERT_TRUE(pad.Ready()) << SDL_GetError();
    Run(50);
    DPadLeft.hold(pad, true);
    Run(50);
    EXPECT_EQ(form.Game.PieceX, x - 1) << "a pad plugged in at rest beside it steers at once";
    DPadLeft.hold(pad, false);
    pad.Unplug();

    c.rest(device);
    // The rest needs a turn of its own: followed at once by the hold, it could pass unseen.
    Run(50);
    c.right.hold(device, true);
    Run(50);
    // The pad's step left took the piece to x - 1, and the device's step right brings it back to
    // x.
    EXPECT_EQ(form.Game.PieceX, x) << "at rest once, the device steers";
    c.right.hold(device, false);
    Run(50);
  }
}

}  // namespace
}  // namespace velmira
