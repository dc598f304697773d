#pragma once

namespace velmira {

class Shell {
 public:
  virtual ~Shell() = default;
  // Opens the game's web page in the user's browser; a failure is ignored.
  virtual void OpenGamePage() = 0;
};

}  // namespace velmira
