#pragma once

#include <string_view>

namespace velmira {

class Shell {
 public:
  virtual ~Shell() = default;
  // Opens a web address in the user's browser; a failure is ignored.
  virtual void OpenUrl(std::string_view url) = 0;
};

}  // namespace velmira
