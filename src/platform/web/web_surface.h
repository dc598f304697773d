#pragma once

// The drawing surface (DXDraw) on the page's canvas: the toolbar strip above the 800 x 600
// surface in the window, the surface alone in full screen. Only what changed since the last
// frame is put on the canvas, so a frame that repeats the one before costs the browser nothing;
// the toolbar's hint lies on a layer of its own above, so it never dirties the frame.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/pixels.h"
#include "platform/shared/surface_placement.h"
#include "platform/surface.h"

namespace velmira {

class WebSurface final : public DrawSurface {
 public:
  using Painter = std::function<void(PixelView)>;

  WebSurface();

  // The toolbar paints the 800 x 29 strip; the hint paints over the whole client area.
  void SetPainters(Painter toolbar, Painter hint);

  bool CanDraw() override { return initialized_; }
  bool Initialize(bool fullScreen) override;
  void Finalize() override { initialized_ = false; }
  PixelView BackSurface() override;
  void Present() override;
  void PresentChanged(std::span<const PixelRect> areas) override;

  void ToolbarChanged();
  int StripHeight() const { return stripHeight_; }
  // The page hands the canvas's own pixels, where the surface lies right below the strip.
  SurfacePlacement Placement() const { return {0, stripHeight_, 1}; }

 private:
  // Copies an area of the client picture (strip and kept frame) to the canvas.
  void Put(const PixelRect& clientArea);
  void PutHint();

  Painter paintToolbar_;
  Painter paintHint_;
  bool initialized_ = false;
  int stripHeight_ = ToolbarHeight;
  std::vector<Pixel> back_;           // what the game paints
  std::vector<Pixel> kept_;           // the frame last presented
  std::vector<Pixel> strip_;          // the toolbar as last painted
  std::vector<std::uint8_t> canvas_;  // the canvas's RGBA pixels, strip and frame
  std::vector<Pixel> hint_;           // the hint's layer, Clear where it shows nothing
  std::vector<std::uint8_t> hintCanvas_;
  bool hintShown_ = false;
};

}  // namespace velmira
