#pragma once

// One game per session: a second start brings the running copy's window to the front and
// ends, instead of opening another window on top of the first.

#include <windows.h>

namespace velmira {

class FirstCopy {
 public:
  // Marks this copy as the running one, or, when another copy already is, brings that one's
  // window to the front.
  FirstCopy();
  ~FirstCopy();
  FirstCopy(const FirstCopy&) = delete;
  FirstCopy& operator=(const FirstCopy&) = delete;

  // False when another copy runs: this one has nothing more to do.
  bool IsFirst() const { return first_; }

 private:
  HANDLE mark_ = nullptr;
  bool first_ = true;
};

}  // namespace velmira
