#pragma once

// The shell of every platform opens one address only, the game's own: a desktop's opener or a
// browser starts whatever it is given (a program, a script: URL), so nothing else the game
// might come to pass, from a damaged file or a changed build, reaches it.

#include <string>
#include <string_view>

#include "platform/shell.h"

namespace velmira {

class AddressShell : public Shell {
 public:
  explicit AddressShell(std::string address) : address_(std::move(address)) {}
  void OpenUrl(std::string_view url) final;

 protected:
  virtual void Open(const std::string& url) = 0;

 private:
  std::string address_;
};

}  // namespace velmira
