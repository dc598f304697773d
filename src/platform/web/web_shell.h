#pragma once

#include "platform/shared/address_shell.h"

namespace velmira {

// Opens the game's web link in a new tab that cannot reach back into the game's page.
class WebShell final : public AddressShell {
 public:
  using AddressShell::AddressShell;

 private:
  void Open(const std::string& url) override;
};

}  // namespace velmira
