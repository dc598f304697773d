#pragma once

namespace velmira {

// The program: opens the window, runs the game until the window closes, and returns the
// process's exit status.
int Falzora();

}  // namespace velmira
