/*
 * Compares two snapshots of the game and puts the differences into sentences. GameWords::Next
 * takes a snapshot through LookAt, has WordsForChange compare it with the one kept from the call
 * before, and then keeps the new one. A change undone between two calls, such as a short pause,
 * therefore goes unsaid. Several changes share one string, with progress in the game first, then
 * help, pause and sound.
 */
#include "game/game_words.h"

#include "draw/screens.h"
#include "game/main_form.h"

namespace velmira {

namespace {

// Must match LevelRows in game_tick.cpp, which decides when a level ends; otherwise the count of
// rows left is wrong.
constexpr int LevelRows = 22;

bool Playing(TGameState state) {
  using enum TGameState;
  return state == gsFalling || state == gsSpawn || state == gsRowClear || state == gsLevelDone;
}

std::string Number(int n) { return std::to_string(n); }

// The score at the end, and whether it beat the best the game held before it ended.
std::string Score(const GameLook& before, const GameLook& now) {
  std::string words = " Punkte: " + Number(now.rows) + ".";
  // The best is already raised when this look is taken, hence the comparison with the earlier one.
  // With 30 before and 35 rows, a best of 35 now is a record; a best of 50 came from another
  // running copy and is named instead.
  if (now.rows > before.best && now.rows >= now.best)
    words += " Das ist ein neuer Bestwert.";
  else
    words += " Groesste Punkte: " + Number(now.best) + ".";
  return words;
}

}  // namespace

GameLook LookAt(const TMainForm& form) {
  // Follows the member order of GameLook; level, rows and best are all int, so a swap would still
  // compile.
  return {form.GamesBegun, form.Game.GameState, form.Game.Level, form.Game.RowsCleared,
          form.Game.HiScore, form.Paused, form.SoundOn};
}

std::string WordsForChange(const GameLook& before, const GameLook& now) {
  using enum TGameState;
  std::string words;
  const auto say = [&words](const std::string& sentence) {
    if (!words.empty()) words += ' ';
    words += sentence;
  };

  if (now.games != before.games) {
    say("Neues Spiel. Level: " + Number(now.level) + ".");
  } else {
    if (now.rows > before.rows) {
      const int removed = now.rows - before.rows;
      say(removed == 1 ? "Eine Blockreihe ist weg." : Number(removed) + " Blockreihen sind weg.");
      say("Punkte: " + Number(now.rows) + ".");
      // Rows count through the whole game: at level 2 with 25 rows, 2 * 22 - 25 leaves 19.
      const int left = now.level * LevelRows - now.rows;
      if (left > 0 && now.state != gsLevelDone)
        say("Noch " + Number(left) + (left == 1 ? " Reihe" : " Reihen") + " in diesem Level.");
    }
    if (now.state == gsLevelDone && before.state != gsLevelDone)
      say(std::string(LevelDoneText) + ". " + std::string(AnyKeyText) + ".");
    if (now.level > before.level && Playing(now.state)) say("Level: " + Number(now.level) + ".");
    if (now.state == gsGameOver && before.state != gsGameOver)
      say(std::string(GameOverText) + "." + Score(before, now));
    // Finishing the last level leads to the title with the level raised, and AdvanceLevel does not
    // call GameOver, so the final score is told here.
    if (now.state == gsTitle && Playing(before.state) && now.level > before.level)
      say("Alle Level sind vollendet." + Score(before, now));
  }
  if (now.state == gsHelp && before.state != gsHelp) say("Hilfe. " + std::string(AnyKeyText) + ".");
  if (before.state == gsHelp && now.state != gsHelp && now.games == before.games)
    say("Die Hilfe ist zu.");
  // A new game ends a pause by itself: its own words say enough.
  if (now.paused != before.paused && !(now.games != before.games && !now.paused))
    say(now.paused ? "Das Spiel ist pausiert." : "Das Spiel geht weiter.");
  if (now.sound != before.sound) say(now.sound ? "Ton ein." : "Ton aus.");
  return words;
}

std::string GameWords::Next(const TMainForm& form) {
  const GameLook now = LookAt(form);
  std::string words = last_ ? WordsForChange(*last_, now) : std::string();
  last_ = now;
  return words;
}

}  // namespace velmira
