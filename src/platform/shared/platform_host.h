#pragma once

// The loop core's host over a platform's pieces, which every platform names alike: a window
// that takes close requests and shows the pointer, a surface with its strip and placement, a
// sound that follows the focus, and the game timer on the platform's clock. A platform's loop
// derives from it and adds only what its system does differently.

#include <cstdint>

#include "platform/shared/loop_core.h"
#include "platform/shared/surface_placement.h"

namespace velmira {

template <typename Pieces>
class PlatformHost : public LoopHost {
 public:
  explicit PlatformHost(const Pieces& pieces) : pieces_(pieces) {}

  std::uint64_t Now() const override { return pieces_.timer.Now(); }
  void SetAudible(bool audible) override { pieces_.sound.SetAudible(audible); }
  bool TakeCloseRequest() override { return pieces_.window.TakeCloseRequest(); }
  void RequestClose() override { pieces_.window.RequestClose(); }
  PointerSpot Locate(int x, int y) const override {
    return LocatePointer(pieces_.surface.Placement(), pieces_.surface.StripHeight(), x, y);
  }
  // Only full screen shows no strip.
  bool FullScreen() const override { return pieces_.surface.StripHeight() == 0; }
  void PointerOverSurface(bool over) override { pieces_.window.PointerOverSurface(over); }

 protected:
  Pieces pieces_;
};

}  // namespace velmira
