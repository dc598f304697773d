#pragma once

// What a player sees change in the game, told in the game's German: a page says it beside the
// picture, for players who cannot see the picture.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/falzora_engine.h"

namespace velmira {

class TMainForm;

// The few things of the game that are worth saying when they change.
struct GameLook {
  std::uint32_t games = 0;
  TGameState state = TGameState::gsNone;
  int level = 0;
  int rows = 0;
  int best = 0;
  bool paused = false;
  bool sound = false;

  bool operator==(const GameLook&) const = default;
};

GameLook LookAt(const TMainForm& form);

// The words for what changed from one look to the next; empty when nothing worth saying did.
std::string WordsForChange(const GameLook& before, const GameLook& now);

// Looks at the game after each event and tick, and tells each change once.
class GameWords {
 public:
  // The first look only takes note: the page itself tells where the player is at first.
  std::string Next(const TMainForm& form);

 private:
  std::optional<GameLook> last_;
};

}  // namespace velmira
