/*
 * Feeds SdlInput from virtual SDL devices and checks which input states it reports for gamepads,
 * plain joysticks, lost focus and devices that come and go. Each test changes a device and then
 * reads, and a read polls once before it looks at the states. A device is first read at rest, so
 * that a later state can be put down to the change just made.
 */
#include "platform/sdl/sdl_input.h"

#include <gtest/gtest.h>

#include "held.h"
#include "virtual_pad.h"

namespace velmira {
namespace {

using test::Held;
using test::VirtualPad;

class SdlInputTest : public testing::Test {
 protected:
  // States is only looked at after an Update, so a change made on a virtual device shows in the
  // very next Read.
  InputStates Read() {
    input.Update();
    return input.States();
  }
  SdlInput input;
};

TEST_F(SdlInputTest, GamepadStickAndButtonsMergeIntoTheStates) {
  input.SetFocused(true);
  VirtualPad pad(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                 SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_TRUE(pad.Ready()) << SDL_GetError();
  EXPECT_EQ(Read(), InputStates{});
  // The lowest axis value is the stick fully left; 12000 stays under half the travel, so no
  // vertical state joins it.
  pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, -32768);
  pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, 12000);  // inside the dead zone
  pad.Button(SDL_CONTROLLER_BUTTON_A, true);
  EXPECT_EQ(Read(), Held({InputLeft, InputButton1}));
  pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
  pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, 32767);
  pad.Button(SDL_CONTROLLER_BUTTON_A, false);
  pad.Button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
  // The stick points down while the direction pad points up, and both must be held, since neither
  // source overrides the other. The mask drops any further button state that the direction pad's
  // own button may set.
  EXPECT_EQ(Read() & Held({InputUp, InputDown, InputLeft, InputRight, InputButton1}),
            Held({InputUp, InputDown}));
}

TEST_F(SdlInputTest, PlainJoystickUsesItsFirstTwoAxesAndItsHat) {
  input.SetFocused(true);
  VirtualPad stick(SDL_JOYSTICK_TYPE_UNKNOWN, 3, 4, 1);
  ASSERT_TRUE(stick.Ready()) << SDL_GetError();
  EXPECT_EQ(Read(), InputStates{});  // at rest, as a device is when plugged in
  stick.Axis(0, 30000);
  stick.Axis(1, -30000);
  stick.Axis(2, -30000);  // a third axis steers nothing
  stick.Button(3, true);
  EXPECT_EQ(Read(), Held({InputRight, InputUp, InputButton1 + 3}));
  // The axes go back to rest first, so the two directions expected next can come only from the
  // hat.
  stick.Axis(0, 0);
  stick.Axis(1, 0);
  stick.Button(3, false);
  stick.Hat(SDL_HAT_LEFTDOWN);
  EXPECT_EQ(Read(), Held({InputLeft, InputDown}));
}

TEST_F(SdlInputTest, NothingIsHeldWithoutTheFocus) {
  VirtualPad pad(SDL_JOYSTICK_TYPE_UNKNOWN, 2, 2, 0);
  ASSERT_TRUE(pad.Ready()) << SDL_GetError();
  input.SetFocused(false);
  EXPECT_EQ(Read(), InputStates{});  // seen at rest all the same
  pad.Button(0, true);
  EXPECT_EQ(Read(), InputStates{});
  // The button is not pressed again: it went down without the focus and counts as soon as the
  // focus returns, because the held state is read, not the moment of pressing.
  input.SetFocused(true);
  EXPECT_EQ(Read(), Held({InputButton1}));
}

TEST_F(SdlInputTest, PadsPluggedInAndOutWhileTheGameRuns) {
  input.SetFocused(true);
  EXPECT_EQ(Read(), InputStates{});
  // Held by pointer so that it can be unplugged in mid-test while the second pad stays.
  auto first = std::make_unique<VirtualPad>(SDL_JOYSTICK_TYPE_UNKNOWN, 2, 2, 0);
  EXPECT_EQ(Read(), InputStates{});
  first->Button(1, true);
  EXPECT_EQ(Read(), Held({InputButton2}));
  VirtualPad second(SDL_JOYSTICK_TYPE_UNKNOWN, 2, 2, 0);
  EXPECT_EQ(Read(), Held({InputButton2}));
  second.Button(0, true);
  EXPECT_EQ(Read(), Held({InputButton1, InputButton2})) << "both pads count";
  first.reset();
  EXPECT_EQ(Read(), Held({InputButton1})) << "the pad left in counts alone";
}

TEST_F(SdlInputTest, PadUnpluggedWhileHeldLetsGoOfEverything) {
  input.SetFocused(true);
  for (SDL_JoystickType type : {SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_JOYSTICK_TYPE_UNKNOWN}) {
    SCOPED_TRACE(type == SDL_JOYSTICK_TYPE_GAMECONTROLLER ? "gamepad" : "joystick");
    VirtualPad pad(type, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_TRUE(pad.Ready()) << SDL_GetError();
    ASSERT_EQ(Read(), InputStates{});
    pad.Axis(0, -32768);
    pad.Button(0, true);
    ASSERT_EQ(Read(), Held({InputLeft, InputButton1}));
    // Neither the axis nor the button is released beforehand, so only the loss of the device can
    // clear the states. The second read checks that they stay cleared.
    pad.Unplug();
    EXPECT_EQ(Read(), InputStates{}) << "a piece would keep moving on its own";
    EXPECT_EQ(Read(), InputStates{});
  }
}

}  // namespace
}  // namespace velmira
