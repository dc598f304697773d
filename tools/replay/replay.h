#pragma once

// velmira-replay: runs a script of inputs over the core with the in-memory platform and
// prints the game's state as one JSON object per line.

#include <istream>
#include <ostream>

namespace velmira {

// Returns the exit status: 0 when the script ran to its end or to `click exit`, 2 for a
// malformed line (reported on err with its line number).
int RunReplay(std::istream& script, std::ostream& out, std::ostream& err);

}  // namespace velmira
