#pragma once

#include "platform/shell.h"

namespace velmira {

// Hands web addresses to the desktop's browser.
class SdlShell final : public Shell {
 public:
  void OpenUrl(std::string_view url) override;
};

}  // namespace velmira
