#pragma once

#include "platform/shared/address_shell.h"

namespace velmira {

// Opens the game's web address in the user's browser.
class Win32Shell final : public AddressShell {
 public:
  using AddressShell::AddressShell;

 private:
  void Open(const std::string& url) override;
};

}  // namespace velmira
