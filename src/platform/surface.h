#pragma once

#include "platform/pixels.h"

namespace velmira {

// The drawing surface (DXDraw): a back surface the game paints whole, then presents.
class DrawSurface {
 public:
  virtual ~DrawSurface() = default;

  // False whenever the back surface cannot be painted and presented (not initialised, lost).
  virtual bool CanDraw() = 0;
  // Creates the surface for the current mode (window or full screen); false when it failed.
  virtual bool Initialize(bool fullScreen) = 0;
  virtual void Finalize() = 0;
  // Valid only while CanDraw() is true; 800 x 600.
  virtual PixelView BackSurface() = 0;
  virtual void Present() = 0;
};

}  // namespace velmira
