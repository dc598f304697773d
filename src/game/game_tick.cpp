// The tick and the operations that change the game as a whole.

#include "game/main_form.h"
#include "platform/sound.h"
#include "platform/surface.h"
#include "platform/timer.h"

namespace velmira {

namespace {

constexpr int LevelRows = 22;
constexpr int LastLevel = 10;

}  // namespace

void TMainForm::GameTimerTimer(std::int32_t /*LagCount*/) {
  DrawSurface& surface = platform_.DXDraw;
  if (!surface.CanDraw()) return;

  TWebLink& link = Screen.WebLink;
  if (link.Visible) {
    link.Glow += link.GlowStep;
    if (link.Glow > 250 || link.Glow < 150) link.GlowStep = -link.GlowStep;
  }

  // Each block runs when its state is current as the block is reached, so a state set by
  // an earlier block runs on the same tick.
  using enum TGameState;
  if (Game.GameState == gsFalling) FallingBlock();
  if (Game.GameState == gsRowClear && !RowClearBlock()) return;
  if (Game.GameState == gsSpawn) SpawnBlock();
  if (Game.GameState == gsGameOver) {
    PlayFrame();
    screens_.DrawMessage(GameOverText, clYellow, 14);
    screens_.Present();
  }
  if (Game.GameState == gsLevelDone) {
    PlayFrame();
    screens_.DrawMessage(LevelDoneText, clYellow, 10);
    screens_.Present();
  }
  if (Game.GameState == gsTitle) {
    link.Visible = true;
    screens_.DrawTitle();
    screens_.Present();
  }
  if (Game.GameState == gsHelp) {
    link.Visible = true;
    Screen.HelpAngle = static_cast<std::uint8_t>(Screen.HelpAngle + 1);
    screens_.DrawHelp();
    screens_.Present();
  }
}

std::uint32_t TMainForm::QuietTicksAhead() {
  // Only a frame that repeated the one before it shows that the next would repeat it too;
  // the one after a change may still paint something (a new piece shows a tick after it
  // came in, a finished level a tick after its last row went).
  if (!screens_.LastShowedNothingNew() || !platform_.DXDraw.CanDraw()) return 0;
  using enum TGameState;
  switch (Game.GameState) {
    case gsGameOver:
    case gsLevelDone:
      // The same frame again and again, until a key or a click.
      return QuietForGood;
    case gsFalling: {
      // A held key acts on its own ticks; otherwise only gravity moves the piece. The keys
      // are read afresh: one may have gone down while the timer was off.
      platform_.DXInput.Look();
      if (platform_.DXInput.States().any()) return 0;
      const std::int64_t left = std::int64_t{Game.FallDelay} - FallClock;
      return left > 0 ? static_cast<std::uint32_t>((left - 1) / TimerInterval) : 0;
    }
    default:
      return 0;
  }
}

void TMainForm::PlayFrame() {
  screens_.ClearScreen();
  screens_.DrawWell();
  screens_.DrawInfo();
}

void TMainForm::FallingBlock() {
  Screen.WebLink.Visible = false;
  InputStep();

  FallClock += TimerInterval;
  if (FallClock >= static_cast<std::uint32_t>(Game.FallDelay)) {
    FallClock = 0;
    if (Game.PieceFits(Game.PieceX, Game.PieceY - 1, Game.CurShape)) {
      PlayCue("move");
      Game.StepDown();
      LockCount = 0;
    } else {
      // Not reset by a lock or a new piece: a piece whose first step fails locks at once.
      // It stops at 255 instead of wrapping to 0, which would give one piece a second wait.
      if (LockCount < 255) ++LockCount;
      if (LockCount > 1) Game.LockPiece();
    }
  }

  PlayFrame();
  if (Game.GameState == TGameState::gsFalling) screens_.DrawPiece();
  screens_.Present();
}

bool TMainForm::RowClearBlock() {
  ++Game.FadeStep;
  if (Game.FadeStep > 10) {
    for (int c = 1; c <= WellColumns; ++c)
      for (int r = Game.FullRow; r <= WellRows; ++r) Game.Board(c, r) = Game.Board(c, r + 1);
    PlayCue("row");
    ++Game.RowsCleared;
    if (Game.RowsCleared % LevelRows == 0) {
      // The screen keeps the last frame until the next tick draws the level-done screen.
      Game.GameState = TGameState::gsLevelDone;
      return false;
    }
    Game.FullRow = Game.FindFullRow();
    if (Game.FullRow > 0)
      Game.FadeStep = 0;
    else
      Game.GameState = TGameState::gsSpawn;
  }
  PlayFrame();
  screens_.Present();
  return true;
}

void TMainForm::SpawnBlock() {
  FallClock = 0;
  Game.NewPiece();
  PlayFrame();
  screens_.Present();
}

void TMainForm::NewGame() {
  ++GamesBegun;
  Screen.WebLink.Visible = false;
  for (int c = 1; c <= WellColumns; ++c)
    for (int r = 1; r <= WellRows; ++r) Game.Board(c, r) = 0;
  Game.RowsCleared = 0;
  Game.Level = 1;
  Game.GameState = TGameState::gsSpawn;
  platform_.GameTimer.SetEnabled(true);
  // A new game ends a pause, so the pause button never shows a pause that is not there.
  if (Paused) {
    Paused = false;
    SetListGlyph(ToolbarButton::Pause, 0);
  }
  Game.NextKind = Game.RandomKind();
  Game.FallDelay = 400;
  FallClock = 0;
}

void TMainForm::GameOver() {
  Game.GameState = TGameState::gsGameOver;
  RaiseHiScore();
}

void TMainForm::AdvanceLevel() {
  ++Game.Level;
  Game.FallDelay -= 25;
  if (Game.Level > LastLevel) {
    Game.GameState = TGameState::gsTitle;
    RaiseHiScore();
    return;
  }
  Game.FullRow = Game.FindFullRow();
  if (Game.FullRow > 0) {
    Game.FadeStep = 0;
    Game.GameState = TGameState::gsRowClear;
  } else {
    Game.GameState = TGameState::gsSpawn;
  }
}

void TMainForm::HelpButtonClick() {
  if (Game.GameState == TGameState::gsHelp) {
    // Only the low byte of the saved state is read back.
    Game.GameState = static_cast<TGameState>(SavedState & 0xFF);
    Screen.WebLink.Visible = false;
  } else {
    Screen.WebLink.Visible = true;
    SavedState = static_cast<std::int32_t>(Game.GameState);
    Game.GameState = TGameState::gsHelp;
  }
}

void TMainForm::PlayCue(const char* name) {
  // With the sound off the cue is not even looked up.
  if (SoundOn) platform_.DXWaveList.Play(name);
}

}  // namespace velmira
