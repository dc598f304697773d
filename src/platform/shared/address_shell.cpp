/*
 * Hands the stored address to the platform's Open; an empty one opens nothing.
 */
#include "platform/shared/address_shell.h"

namespace velmira {

void AddressShell::OpenGamePage() {
  if (!address_.empty()) Open(address_);
}

}  // namespace velmira
