#pragma once

#include <string>

namespace velmira {

// The game's one-line messages go to std::cerr. A windowed program has no console of its own:
// they reach the console it was started from, if any, and the debugger's output always.
void ConnectMessages();

// Says why the program ends before the player could see anything: one line as every message,
// and the same in a message box, unless the messages go to a file or a pipe. There a script
// or a test reads them, and no one may be at the screen to close a box.
void TellFailure(const std::string& line);

}  // namespace velmira
