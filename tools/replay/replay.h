#pragma once

// velmira-replay: runs a script of inputs over the core with the in-memory platform and
// prints the game's state as one JSON object per line.

#include <cstdint>
#include <functional>
#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace velmira {

class TMainForm;

struct ReplayError {
  std::string message;
};

// Values already in the store before start-up, and which store to use.
struct ReplayPreset {
  std::uint32_t seed = 1;
  std::optional<std::int32_t> hiScore;
  std::optional<bool> sound;
  std::optional<std::string> storeDir;
};

// Called after every timer interval with the frames it presented.
using IntervalObserver = std::function<void(const TMainForm&, int presents)>;

// One run: start-up happens on construction.
class ReplaySession {
 public:
  ReplaySession(const ReplayPreset& preset, std::ostream& out);
  ~ReplaySession();

  // Runs one event line split into words; false when the run ends (`click exit`).
  // Throws ReplayError for a malformed line.
  bool Run(const std::vector<std::string>& words, const std::string& line);
  void OnInterval(IntervalObserver observer);
  const TMainForm& Form() const;

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

std::vector<std::string> Words(const std::string& line);
// True for a line that sets a preset (seed, hiscore, sound, store); throws when malformed.
bool ReadPresetLine(const std::vector<std::string>& words, ReplayPreset& preset);

// Returns the exit status: 0 when the script ran to its end or to `click exit`, 2 for a
// malformed line (reported on err with its line number).
int RunReplay(std::istream& script, std::ostream& out, std::ostream& err);

}  // namespace velmira
