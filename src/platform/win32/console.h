#pragma once

namespace velmira {

// The game's one-line messages go to std::cerr. A windowed program has no console of its own:
// they reach the console it was started from, if any, and the debugger's output always.
void ConnectMessages();

}  // namespace velmira
