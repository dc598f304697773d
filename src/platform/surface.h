#pragma once

#include <span>

#include "platform/pixels.h"

namespace velmira {

// The drawing surface (DXDraw): a back surface the game paints, then presents. After a
// present the back surface keeps the presented pixels until they are painted over, also
// across Finalize and Initialize, so a painter may repaint only what changed.
class DrawSurface {
 public:
  virtual ~DrawSurface() = default;

  // False whenever the back surface cannot be painted and presented (not initialised, lost).
  virtual bool CanDraw() = 0;
  // Creates the surface for the current mode (window or full screen); false when it failed,
  // full screen included when the display refuses it (the platform says why on stderr).
  virtual bool Initialize(bool fullScreen) = 0;
  virtual void Finalize() = 0;
  // Valid only while CanDraw() is true; 800 x 600.
  virtual PixelView BackSurface() = 0;
  virtual void Present() = 0;
  // Presents the back surface when the painter knows it differs from the last presented frame
  // only inside these areas (none: not at all); the surface need look nowhere else.
  virtual void PresentChanged(std::span<const PixelRect> areas) {
    static_cast<void>(areas);
    Present();
  }
};

}  // namespace velmira
