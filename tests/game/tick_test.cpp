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

}  // namespace
}  // namespace velmira::test
