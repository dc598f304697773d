#pragma once

// A seeded stream of replay lines that exercises every input the game takes: held inputs,
// keys with modifiers, toolbar clicks and pointer moves, surface clicks and focus changes.

#include <string>

#include "engine/random.h"

namespace velmira {

class InputStream {
 public:
  explicit InputStream(std::uint32_t seed) : random_(seed) {}

  // The next line; `tick` most of the time. While a new piece is still at the top it
  // sometimes lays the given row, which the piece completes if it falls straight, so that
  // rows are removed and levels completed as in real play. Off a game (title, game over)
  // a new game starts soon; during one, rarely.
  std::string Next(bool paused, bool offAGame, const std::string& rowForNewPiece);

 private:
  std::string Hold();
  std::string Key();
  std::string Pointer();
  std::string Click();

  Random random_;
  bool focusLost_ = false;
  bool holding_ = false;
};

}  // namespace velmira
