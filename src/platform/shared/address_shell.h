#pragma once

// The shell of every platform opens one address only, the game's own, given to it alone: a
// desktop's opener or a browser starts whatever it is given (a program, a script: URL), so the
// rest of the game names no address that a damaged file or a changed build could make another.

#include <string>

#include "platform/shell.h"

namespace velmira {

class AddressShell : public Shell {
 public:
  explicit AddressShell(std::string address) : address_(std::move(address)) {}
  void OpenGamePage() final;

 protected:
  virtual void Open(const std::string& url) = 0;

 private:
  std::string address_;
};

}  // namespace velmira
