#pragma once

// Holds back what libraries print on stderr while a device is opened: when opening fails the
// game says why in one line of its own instead of the libraries' pages; when it works their
// words are passed on.

#include <cstdio>

namespace velmira {

class StderrCapture {
 public:
  StderrCapture();
  ~StderrCapture() { Discard(); }
  StderrCapture(const StderrCapture&) = delete;
  StderrCapture& operator=(const StderrCapture&) = delete;

  // Ends the capture and writes what was held back to stderr.
  void PassOn();
  // Ends the capture and drops what was held back.
  void Discard();

 private:
  void End(bool passOn);

  int saved_ = -1;
  std::FILE* held_ = nullptr;
};

}  // namespace velmira
