/*
 * Checks the sentences GameWords makes from the changes in the form since it last looked: Next
 * returns what is worth saying, or an empty text. A test therefore acts, ticks if needed and calls
 * Next, while an extra call of Next swallows a change that is only set-up. One test tells a game
 * in fixed steps; the other plays at random and works out from a look before and a look after what
 * must be said.
 */
#include "game/game_words.h"

#include <functional>
#include <random>
#include <string>

#include "game_fixture.h"

namespace velmira::test {
namespace {

class GameWordsTest : public GameFixture {
 protected:
  void SetUp() override {
    // Stored before FormCreate, so the form starts with a best of 5 and the 22 points reached
    // later are a new best.
    Store("HiScore", 5);
    form.FormCreate();
    EXPECT_EQ(words.Next(form), "");  // the first look only takes note
  }

  // Rows 1 to 4 full but for column 5 under a piece that fills them.
  void FourRowsWithAGap() {
    // An upright bar dropped into column 5 fills all four rows with one lock.
    for (int row = 1; row <= 4; ++row)
      for (int column = 1; column <= WellColumns; ++column)
        game.Board(column, row) = column == 5 ? 0 : 1;
  }
  // The bottom row full: the next ticks fade it out and remove it.
  void FullBottomRow() {
    // Sets the state that locking a piece into a full row leaves: the row's number, a fade at 0
    // and gsRowClear.
    for (int column = 1; column <= WellColumns; ++column) game.Board(column, 1) = 1;
    game.FullRow = 1;
    game.FadeStep = 0;
    game.GameState = TGameState::gsRowClear;
  }
  // A well too full for the next piece, with no full row to remove.
  void NoRoom() {
    // Column 1 stays empty, so no row is full, yet the cells where pieces enter are taken. gsSpawn
    // makes the next tick try to bring one in, which ends the game.
    for (int column = 2; column <= WellColumns; ++column)
      for (int row = 1; row <= WellRows; ++row) game.Board(column, row) = 1;
    game.GameState = TGameState::gsSpawn;
  }
  // Ticks until something is said or the ticks run out; what was said.
  std::string TickUntilSaid(int ticks = 30) {
    for (int i = 0; i < ticks; ++i) {
      // Looking after each tick returns the first thing said, at the tick it happens; the default
      // of 30 ticks outlasts a fade of ten.
      Tick();
      if (std::string said = words.Next(form); !said.empty()) return said;
    }
    return "";
  }

  GameWords words;
};

TEST_F(GameWordsTest, AGameToldStepByStep) {
  struct Case {
    const char* what;
    std::function<void()> act;
    std::string said;
  };
  // The steps share one form and run in order: each starts from what the one before left, such as
  // the level, the points and the best value.
  const Case cases[] = {
      {"new game", [&] { form.FormKeyDown(VK_F2, {}); }, "Neues Spiel. Level: 1."},
      {"ticks of play", [&] { Tick(5); }, ""},
      {"pause", [&] { form.FormKeyDown(VK_Letter('P'), {.Ctrl = true}); },
       "Das Spiel ist pausiert."},
      {"continue", [&] { form.PauseButtonClick(); }, "Das Spiel geht weiter."},
      {"sound off", [&] { form.FormKeyDown(VK_Letter('S'), {.Ctrl = true}); }, "Ton aus."},
      {"sound on", [&] { form.SoundButtonClick(); }, "Ton ein."},
      {"a removed row, said once though it fades for ten ticks",
       [&] { FullBottomRow(); },
       "Eine Blockreihe ist weg. Punkte: 1. Noch 21 Reihen in diesem Level."},
      {"the row that ends the level",
       [&] {
         // A level takes 22 rows, so this leaves one to go. Next swallows the jump to 21; the
         // removal then makes 22, and the row and the finished level are told together.
         game.RowsCleared = 21;
         words.Next(form);
         FullBottomRow();
       },
       "Eine Blockreihe ist weg. Punkte: 22. Das Level ist vollendet. Tasten Sie beliebige Taste."},
      {"the next level", [&] { form.FormKeyDown(VK_SPACE, {}); }, "Level: 2."},
      {"help", [&] { form.HelpButtonClick(); }, "Hilfe. Tasten Sie beliebige Taste."},
      {"help closed", [&] { form.FormKeyDown(VK_SPACE, {}); }, "Die Hilfe ist zu."},
      {"the end with a new best", [&] { NoRoom(); },
       "Das Spiel is zu Ede. Punkte: 22. Das ist ein neuer Bestwert."},
      {"a new game during a pause ends it without another word",
       [&] {
         // The pause has words of its own, so Next takes them first; what remains to be told is
         // the new game alone.
         form.PauseButtonClick();
         words.Next(form);
         form.StartButtonClick();
       },
       "Neues Spiel. Level: 1."},
      {"the end below the best", [&] { NoRoom(); },
       "Das Spiel is zu Ede. Punkte: 0. Groesste Punkte: 22."},
      {"the last level done",
       [&] {
         // Ten levels of 22 rows give the 220. The key that leaves the last finished level leads
         // to the closing words instead of a next level, and 220 beats the best of 22.
         form.NewGame();
         game.Level = 10;
         game.RowsCleared = 220;
         game.GameState = TGameState::gsLevelDone;
         words.Next(form);
         form.FormKeyDown(VK_SPACE, {});
       },
       "Alle Level sind vollendet. Punkte: 220. Das ist ein neuer Bestwert."},
  };
  for (const Case& c : cases) {
    c.act();
    // A command shows at the first look, while a removal or an end needs ticks. Where silence is
    // expected, the loop also runs up to 30 more ticks that must say nothing.
    std::string said = words.Next(form);
    if (said.empty()) said = TickUntilSaid();
    EXPECT_EQ(said, c.said) << c.what;
  }
}

// Random play over wells that keep filling rows: every removal and every end is told once,
// with the score the panel shows, and a tick that changes nothing worth saying says nothing.
TEST_F(GameWordsTest, RandomPlayTellsEachRemovalAndEndOnce) {
  // The fixed seed gives the same numbers on each run, so a failing step can be reached again.
  std::mt19937 random(11);
  int removals = 0, ends = 0;
  form.NewGame();
  words.Next(form);
  for (int step = 0; step < 20000; ++step) {
    // Taken before the command, so that command and tick lie between the same two looks for the
    // test as for Next.
    const GameLook before = LookAt(form);
    // Seven of the 300 values act; the others leave the step to plain play, so that fades and
    // falls have time to finish.
    switch (random() % 300) {
      case 0: form.FormKeyDown(VK_Letter('P'), {.Ctrl = true}); break;
      case 1: form.FormKeyDown(VK_Letter('S'), {.Ctrl = true}); break;
      case 2: form.FormKeyDown(VK_F1, {}); break;
      case 3: form.FormKeyDown(VK_SPACE, {}); break;
      case 4: form.FormKeyDown(VK_F2, {}); break;
      case 5: FourRowsWithAGap(); break;
      // NoRoom overwrites the game state, so it is kept to a falling piece and cannot break into
      // help, a fade or a finished level.
      case 6: if (game.GameState == TGameState::gsFalling) NoRoom(); break;
      default: break;
    }
    if (game.GameState == TGameState::gsGameOver && random() % 20 == 0) form.NewGame();
    // Lets go of the last input; about one step in three then holds one of five.
    input.held.reset();
    if (random() % 3 == 0) input.held.set(random() % 5);
    Tick();
    const GameLook now = LookAt(form);
    const std::string said = words.Next(form);
    const std::string score = "Punkte: " + std::to_string(game.RowsCleared) + ".";
    // Rows may also change because a new game starts, so a rise counts as a removal only within
    // the same game.
    const bool removed = now.rows > before.rows && now.games == before.games;
    const bool ended = now.state == TGameState::gsGameOver && before.state != now.state;
    removals += removed;
    ends += ended;
    if (now == before) {
      ASSERT_EQ(said, "") << "step " << step;
    }
    // Compared as two truth values, so the words must be there when a row went and missing when
    // none did.
    ASSERT_EQ(said.find("weg.") != std::string::npos, removed) << "step " << step << ": " << said;
    if (removed) {
      ASSERT_NE(said.find(score), std::string::npos) << "step " << step << ": " << said;
    }
    ASSERT_EQ(said.find(GameOverText) != std::string::npos, ended) << "step " << step << ": " << said;
    if (ended) {
      ASSERT_NE(said.find(score), std::string::npos) << "step " << step << ": " << said;
    }
  }
  // Keeps the test from passing on a run in which hardly a row was removed or a game ended.
  EXPECT_GE(removals, 10);
  EXPECT_GE(ends, 5);
}

}  // namespace
}  // namespace velmira::test
