#pragma once

#include "platform/shell.h"

namespace velmira {

// Opens the web link in a new tab that cannot reach back into the game's page.
class WebShell final : public Shell {
 public:
  void OpenUrl(std::string_view url) override;
};

}  // namespace velmira
