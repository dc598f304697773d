#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace velmira {

class TMainForm;

struct ReplayState {
  const TMainForm& form;
  const std::string& event;
  long tick;
  int presents;
  const std::vector<std::string>& cues;
  const std::vector<std::string>& stored;
  bool timer;
};

// One line: the game's state after an event or a timer interval.
void WriteStateJson(std::ostream& out, const ReplayState& s);

}  // namespace velmira
