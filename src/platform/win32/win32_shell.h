#pragma once

#include <string>
#include <string_view>

#include "platform/shell.h"

namespace velmira {

// Opens the configured web address in the user's browser; the game passes no other.
class Win32Shell final : public Shell {
 public:
  explicit Win32Shell(std::string allowedUrl) : allowedUrl_(std::move(allowedUrl)) {}
  void OpenUrl(std::string_view url) override;

 private:
  std::string allowedUrl_;
};

}  // namespace velmira
