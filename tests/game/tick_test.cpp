#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "game_fixture.h"

namespace velmira::test {
namespace {

using TickTest = GameFixture;

TEST_F(TickTest, GravityStepsTakeTheWholeTicksThatReachTheLevelsDelay) {
  const int ticksPerStep[] = {8, 8, 7, 7, 6, 6, 5, 5, 4, 4};
  form.FormCreate();
  for (int level = 1; level <= 10; ++level) {
    StartGame(2);
    game.Level = static_cast<std::uint8_t>(level);
    game.FallDelay = 400 - 25 * (level - 1);
    int ticks = 0;
    while (game.PieceY == 23 && ticks < 20) {
      Tick();
      ++ticks;
    }
    EXPECT_EQ(ticks, ticksPerStep[level - 1]) << "level " << level;
    EXPECT_EQ(sound.played.back(), "move");
  }
}

// A hard-dropped piece locks at its first failed gravity step, since LockCount stays above 1
// from the piece before; that must still hold after the 255th such piece.
TEST_F(TickTest, LockCountStopsAt255) {
  form.FormCreate();
  for (int before : {1, 254, 255}) {
    StartGame(2);
    form.LockCount = static_cast<std::uint8_t>(before);
    game.DropPiece();
    int ticks = 0;
    // The lock's tick brings the next piece in at the top.
    while (game.PieceY != 23 && ticks < 40) {
      Tick();
      ++ticks;
    }
    EXPECT_EQ(ticks, 8) << before;
    EXPECT_EQ(form.LockCount, std::min(before + 1, 255)) << before;
  }
}

TEST_F(TickTest, GoingOnFromTheTenthLevelReturnsToTheTitleAndKeepsTheBest) {
  store.keyExists = true;
  store.values["HiScore"] = {true, 100};
  form.FormCreate();
  StartGame(1);
  game.Level = 10;
  game.FallDelay = 175;
  game.RowsCleared = 220;
  game.GameState = TGameState::gsLevelDone;
  store.written.clear();
  form.FormKeyDown(VK_SPACE, {});
  EXPECT_EQ(game.GameState, TGameState::gsTitle);
  EXPECT_EQ(game.HiScore, 220);
  EXPECT_EQ(store.written, (std::vector<std::string>{"HiScore"}));
  EXPECT_EQ(store.values["HiScore"].integer, 220);
  Tick();
  EXPECT_TRUE(form.Screen.WebLink.Visible);
}

TEST_F(TickTest, NothingHappensWhileTheSurfaceCannotBeDrawn) {
  form.FormCreate();
  StartGame(2);
  input.held.set(InputLeft);
  surface.lost = true;
  const int presents = surface.presents;
  Tick(20);
  EXPECT_EQ(game.PieceX, 3);
  EXPECT_EQ(game.PieceY, 23);
  EXPECT_EQ(form.FallClock, 0u);
  EXPECT_EQ(surface.presents, presents);
  surface.lost = false;
  Tick();
  EXPECT_EQ(game.PieceX, 2);
}

TEST_F(TickTest, HelpTurnsWrapAndTheGameUnderItIsFrozen) {
  form.FormCreate();
  StartGame(3);
  Tick(3);
  const auto clock = form.FallClock;
  form.HelpButtonClick();
  Tick(300);
  EXPECT_EQ(form.Screen.HelpAngle, static_cast<std::uint8_t>(120 + 300));
  EXPECT_EQ(form.FallClock, clock);
  EXPECT_EQ(game.PieceY, 23);
  form.HelpButtonClick();
  EXPECT_EQ(game.GameState, TGameState::gsFalling);
  EXPECT_FALSE(form.Screen.WebLink.Visible);
}

TEST_F(TickTest, NewGameFromHelpLeavesHelpWithoutRestoringTheSavedState) {
  form.FormCreate();
  form.HelpButtonClick();
  form.StartButtonClick();
  EXPECT_EQ(game.GameState, TGameState::gsSpawn);
  Tick();
  EXPECT_EQ(game.GameState, TGameState::gsFalling);
  // Help opened before the first piece came in brings it in once help closes.
  form.NewGame();
  form.HelpButtonClick();
  form.HelpButtonClick();
  EXPECT_EQ(game.GameState, TGameState::gsSpawn);
}

TEST_F(TickTest, QuietTicksAheadCountsTheTicksThatCanShowOrSoundNothing) {
  form.FormCreate();
  struct Case {
    const char* situation;
    TGameState state;
    std::int32_t fallDelay;
    std::uint32_t fallClock;
    bool keyHeld;
    std::uint32_t quiet;
  };
  const Case cases[] = {
      {"a piece just in", TGameState::gsFalling, 400, 0, false, 7},
      {"one tick before the step", TGameState::gsFalling, 400, 350, false, 0},
      {"two ticks before the step", TGameState::gsFalling, 400, 300, false, 1},
      {"the tenth level", TGameState::gsFalling, 175, 0, false, 3},
      {"a key held", TGameState::gsFalling, 400, 0, true, 0},
      {"game over", TGameState::gsGameOver, 400, 0, false, TMainForm::QuietForGood},
      {"level done", TGameState::gsLevelDone, 400, 0, false, TMainForm::QuietForGood},
      {"title", TGameState::gsTitle, 400, 0, false, 0},
      {"help", TGameState::gsHelp, 400, 0, false, 0},
      {"a row fading", TGameState::gsRowClear, 400, 0, false, 0},
      {"a piece coming", TGameState::gsSpawn, 400, 0, false, 0},
  };
  for (const Case& c : cases) {
    StartGame(2);
    EXPECT_EQ(form.QuietTicksAhead(), 0u) << c.situation << ": the piece is not shown yet";
    game.GameState = c.state;
    Tick(2);  // the frame of the state, then the same again
    game.GameState = c.state;
    game.FallDelay = c.fallDelay;
    form.FallClock = c.fallClock;
    input.held.set(InputLeft, c.keyHeld);
    EXPECT_EQ(form.QuietTicksAhead(), c.quiet) << c.situation;
    input.held.reset();
  }
  surface.lost = true;
  EXPECT_EQ(form.QuietTicksAhead(), 0u) << "no surface";
}

// Ticks said to be quiet are run late by the desktop loop, so they must truly be: over whole
// games with random play, help and pauses, not one of them may change the picture or sound
// a cue.
TEST_F(TickTest, TicksSaidToBeQuietChangeNothingSeenOrHeard) {
  form.FormCreate();
  std::mt19937 random(7);
  int quietTicks = 0, games = 0, levelsDone = 0;
  // Each game starts one row short of a finished level, over rows that a piece in the fifth
  // column completes.
  const auto newGame = [&] {
    form.NewGame();
    game.RowsCleared = 21;
    for (int row = 1; row <= 4; ++row)
      for (int column = 1; column <= WellColumns; ++column)
        game.Board(column, row) = column == 5 ? 0 : 1;
  };
  newGame();
  for (int tick = 0; tick < 15000; ++tick) {
    switch (random() % 200) {
      case 0:
        form.FormKeyDown(VK_F1, {});
        break;
      case 1:
        form.FormKeyDown(VK_Letter('P'), TShiftState{.Ctrl = true});
        break;
      case 2:
        form.FormKeyDown(VK_SPACE, {});
        break;
      default:
        break;
    }
    if (const std::uint32_t quiet = timer.Enabled() ? form.QuietTicksAhead() : 0; quiet > 0) {
      const std::vector<Pixel> shown = surface.Back();
      const std::size_t cues = sound.played.size();
      for (std::uint32_t i = 0; i < std::min<std::uint32_t>(quiet, 40); ++i, ++tick) {
        Tick();
        ++quietTicks;
        ASSERT_EQ(sound.played.size(), cues) << "tick " << tick;
        ASSERT_EQ(std::memcmp(surface.Back().data(), shown.data(), shown.size() * sizeof(Pixel)), 0)
            << "tick " << tick;
      }
    }
    if (game.GameState == TGameState::gsGameOver || game.GameState == TGameState::gsLevelDone) {
      ++games;
      levelsDone += game.GameState == TGameState::gsLevelDone;
      newGame();
    }
    // Keys come in short bursts between stretches of nothing.
    input.held.reset();
    if (random() % 4 == 0) input.held.set(random() % 5);
    Tick();
  }
  EXPECT_GE(games, 8);
  EXPECT_GE(levelsDone, 2) << games;
  EXPECT_GT(quietTicks, 4000);
}

}  // namespace
}  // namespace velmira::test
