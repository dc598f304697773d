#pragma once

// The drawing surface (DXDraw) on the page's canvas: the toolbar strip above the 800 x 600
// surface in the window, the surface alone in full screen. Only what changed since the last
// frame is put on the canvas, so a frame that repeats the one before costs the browser nothing;
// the toolbar's hint lies on a layer of its own above, so it never dirties the frame.
//
// The canvas has the device pixels of the picture's place on the page (picture_fit.h): the
// game scales its picture into them, so it is as sharp as on the desktop at any pixel ratio.
// The pointer arrives in the picture's own pixels.

#include <cstdint>
#include <vector>

#include "platform/pixels.h"
#include "platform/shared/client_picture.h"
#include "platform/shared/toolbar_surface.h"

namespace velmira {

class WebSurface final : public ToolbarSurface {
 public:
  WebSurface();
  ~WebSurface();

  bool CanDraw() override { return initialized_; }
  bool Initialize(bool fullScreen) override;
  void Finalize() override { initialized_ = false; }
  PixelView BackSurface() override;
  void PresentChanged(std::span<const PixelRect> areas) override;

  void ToolbarChanged();
  int StripHeight() const { return stripHeight_; }
  // The pointer comes in the picture's own pixels, the strip's rows above the surface.
  SurfacePlacement Placement() const { return {0, stripHeight_, 1}; }
  // The page's space for the picture changed, in device pixels.
  void Fit(int spaceWidth, int spaceHeight);
  // The client picture as it was last put on the canvas, without the hint, as RGBA bytes of
  // 800 x (strip and surface) pixels: made only when a test reads it.
  const std::uint8_t* GamePicture();

 private:
  // Copies an area of the client picture (strip and kept frame) to the canvas.
  void Put(const PixelRect& clientArea);
  void PutHint();
  void PutAll();
  // Scales an area of a client picture into device pixels as RGBA; the device pixels it made.
  PixelRect Scale(PixelView strip, PixelView frame, const PixelRect& clientArea,
                  std::vector<Pixel>& into);

  bool initialized_ = false;
  int stripHeight_ = ToolbarHeight;
  std::vector<Pixel> back_;           // what the game paints
  std::vector<Pixel> kept_;           // the frame last presented
  std::vector<Pixel> strip_;          // the toolbar as last painted
  std::vector<std::uint8_t> canvas_;  // the client picture as RGBA, when the tests read it
  std::vector<Pixel> hint_;           // the hint's layer, Clear where it shows nothing
  bool hintShown_ = false;
  int spaceWidth_ = SurfaceWidth;
  int spaceHeight_ = ToolbarHeight + SurfaceHeight;
  ClientPicture picture_;
  std::vector<Pixel> device_;      // the canvas's device pixels, RGBA in memory order
  std::vector<Pixel> hintDevice_;  // the hint layer's
  std::vector<Pixel> composed_;    // the client picture with the hint over it
};

}  // namespace velmira
