#include "platform/shared/address_shell.h"

#include <iostream>

namespace velmira {

void AddressShell::OpenUrl(std::string_view url) {
  if (url != address_ || address_.empty()) {
    std::cerr << "velmira: not opened, not the game's address: " << url << '\n';
    return;
  }
  Open(address_);
}

}  // namespace velmira
