#pragma once

#include "platform/shared/address_shell.h"

namespace velmira {

// Hands the game's web address to the desktop's browser.
class SdlShell final : public AddressShell {
 public:
  using AddressShell::AddressShell;

 private:
  void Open(const std::string& url) override;
};

}  // namespace velmira
