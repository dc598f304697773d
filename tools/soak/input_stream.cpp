#include "input_stream.h"

#include <array>

namespace velmira {

namespace {

constexpr std::array<const char*, 5> Inputs{"up", "down", "left", "right", "button1"};
constexpr std::array<const char*, 16> Keys{"F1",    "F2",   "Enter", "Space", "Escape", "Up",
                                           "Down",  "Left", "Right", "Ctrl",  "Alt",    "Shift",
                                           "P",     "S",    "M",     "X"};
constexpr std::array<const char*, 4> Buttons{"pause", "fullscreen", "sound", "help"};

}  // namespace

std::string InputStream::Next(bool paused, bool offAGame, const std::string& rowForNewPiece) {
  if (offAGame ? random_(50) == 0 : random_(20000) == 0) return random_(2) ? "key F2" : "click start";
  if (!rowForNewPiece.empty() && random_(3) == 0) return rowForNewPiece;
  // Pauses and lost focus are short, so that most of the run is played.
  if (focusLost_ && random_(20) == 0) {
    focusLost_ = false;
    return "focus gained";
  }
  if (paused && random_(20) == 0) return "key P ctrl";
  // Held inputs are let go soon, as a player's are: a drop held down for good would
  // keep restarting the gravity clock and the piece would never lock.
  if (holding_ && random_(6) == 0) {
    holding_ = false;
    return "hold";
  }
  const std::uint32_t roll = random_(1000);
  if (roll < 850) return "tick";
  if (roll < 930) return Hold();
  if (roll < 960) return Key();
  if (roll < 990) return Pointer();
  if (roll < 996) return Click();
  if (!focusLost_) {
    focusLost_ = true;
    return "focus lost";
  }
  return "tick";
}

std::string InputStream::Hold() {
  std::string line = "hold";
  for (const char* input : Inputs)
    if (random_(3) == 0) line.append(" ").append(input);
  holding_ = line.size() > 4;
  return line;
}

std::string InputStream::Key() {
  // New games come from Next, so that games last.
  std::string key = Keys[random_(Keys.size())];
  if (key == "F2") key = "Space";
  std::string line = std::string("key ").append(key);
  if (random_(4) == 0) line += " ctrl";
  if (random_(6) == 0) line += " alt";
  if (random_(6) == 0) line += " shift";
  return line;
}

std::string InputStream::Pointer() {
  const char* verbs[] = {"mouse", "press", "toolbar-mouse", "toolbar-press", "toolbar-release"};
  const std::string verb = verbs[random_(5)];
  const bool toolbar = verb.rfind("toolbar", 0) == 0;
  // Mostly inside, sometimes well outside the area, as a pointer at the window's edge is.
  // The toolbar's exit button is left out: closing ends the run.
  const int x = toolbar ? static_cast<int>(random_(760)) - 20 : static_cast<int>(random_(1000)) - 100;
  const int y = toolbar ? static_cast<int>(random_(60)) - 15 : static_cast<int>(random_(800)) - 100;
  std::string line = verb;
  line.append(" ").append(std::to_string(x)).append(" ").append(std::to_string(y));
  return line;
}

std::string InputStream::Click() {
  return std::string("click ").append(Buttons[random_(Buttons.size())]);
}

}  // namespace velmira
