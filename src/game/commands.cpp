// The player's polled input and the window's key and toolbar commands.

#include "game/main_form.h"
#include "platform/input.h"
#include "platform/timer.h"
#include "platform/window.h"

namespace velmira {

namespace {

// A multiple of TimerInterval, because CountDown stops only at exactly 0. At 50 ms a tick, a held
// key acts on tick 0, counts 150, 100, 50, 0, and acts again on tick 4.
constexpr std::uint32_t HoldOff = 200;

void CountDown(std::uint32_t& hold) {
  // The count is unsigned: a remainder smaller than TimerInterval would wrap to a huge value and
  // block the key until its release.
  if (hold != 0) hold -= TimerInterval;
}

}  // namespace

void TMainForm::InputStep() {
  InputDevice& input = platform_.DXInput;
  input.Update();
  const InputStates held = input.States();
  for (std::uint32_t* hold : {&HoldLeft, &HoldRight, &HoldUp, &HoldDown, &HoldDrop}) CountDown(*hold);

  // A release clears the hold-off at once, so quick taps act every second tick.
  auto act = [&](InputState state, std::uint32_t& hold, auto&& action) {
    if (held[state] && hold == 0) {
      hold = HoldOff;
      action();
    }
    if (!held[state]) hold = 0;
  };

  act(InputLeft, HoldLeft, [&] {
    if (Game.PieceFits(Game.PieceX - 1, Game.PieceY, Game.CurShape)) --Game.PieceX;
  });
  act(InputRight, HoldRight, [&] {
    if (Game.PieceFits(Game.PieceX + 1, Game.PieceY, Game.CurShape)) ++Game.PieceX;
  });
  // Turns first and tests afterwards; a turn that does not fit is undone by the opposite one,
  // silently.
  act(InputDown, HoldDown, [&] {
    Game.RotateLeft();
    if (!Game.PieceFits(Game.PieceX, Game.PieceY, Game.CurShape))
      Game.RotateRight();
    else
      PlayCue("rotate");
  });
  act(InputUp, HoldUp, [&] {
    Game.RotateRight();
    if (!Game.PieceFits(Game.PieceX, Game.PieceY, Game.CurShape))
      Game.RotateLeft();
    else
      PlayCue("rotate");
  });
  act(InputButton1, HoldDrop, [&] {
    // FallingBlock adds TimerInterval right after InputStep, so with a FallDelay of 400 gravity
    // next acts seven ticks after this one.
    FallClock = 0;
    if (Game.DropPiece() > 0) PlayCue("drop");
  });
}

void TMainForm::FormKeyDown(VirtualKey Key, TShiftState Shift) {
  // These commands stand before the Paused test so that they work during a pause; otherwise Ctrl+P
  // could not end one.
  if (Key == VK_Letter('P') && Shift.Ctrl) return PauseButtonClick();
  if (Key == VK_Letter('S') && Shift.Ctrl) return SoundButtonClick();
  if (Key == VK_F2) return StartButtonClick();
  if (Key == VK_F1) return HelpButtonClick();
  if (Key == VK_RETURN && Shift.Alt) return ToggleFullScreen();
  if (Paused || Shift.Alt) return;
  // The key that leaves help or a completed level must not also drop the next piece.
  if (Game.GameState == TGameState::gsHelp) {
    // Counts as a drop just made: a key still down waits out the hold-off, while a release clears
    // it.
    HoldDrop = HoldOff;
    HelpButtonClick();
  } else if (Game.GameState == TGameState::gsLevelDone) {
    HoldDrop = HoldOff;
    AdvanceLevel();
  }
}

void TMainForm::StartButtonClick() { NewGame(); }

void TMainForm::PauseButtonClick() {
  Paused = !Paused;
  SetListGlyph(ToolbarButton::Pause, Paused ? 1 : 0);
  // Without ticks neither FallClock nor the hold counts move, so play resumes where it stopped.
  platform_.GameTimer.SetEnabled(!Paused);
}

void TMainForm::FullScreenButtonClick() { ToggleFullScreen(); }

void TMainForm::SoundButtonClick() {
  SoundOn = !SoundOn;
  SetListGlyph(ToolbarButton::Sound, SoundOn ? 2 : 3);
}

void TMainForm::ExitButtonClick() { platform_.Window.Close(); }

}  // namespace velmira
