#pragma once

// The drawing surface (DXDraw) in the window's own pixels: the toolbar strip above the
// 800 x 600 surface in the window, the surface alone in full screen, as large as the window
// allows and centred (picture_fit.h).
//
// The window's pixels are a shared-memory image with no OpenGL behind it; where their format
// is the game's and no scaling is needed the game paints straight into them; elsewhere it
// paints into a picture of its own that is scaled into them; on X, in full screen and in a
// window enlarged by a whole factor, it paints into a picture of the game's size that the
// server places and enlarges (server_picture.h); on Wayland, into a picture of the game's size
// that it scales into the window's buffers itself (wayland_picture.h). Only the areas that changed
// since the last frame go out to the display, looked for only where the painter says it painted.

#include <SDL.h>

#include <memory>
#include <vector>

#include "platform/pixels.h"
#include "platform/sdl/server_picture.h"
#include "platform/sdl/wayland_picture.h"
#include "platform/shared/client_picture.h"
#include "platform/shared/frame_changes.h"
#include "platform/shared/toolbar_surface.h"

namespace velmira {

class SdlMainWindow;

class WindowSurface final : public ToolbarSurface {
 public:
  explicit WindowSurface(SdlMainWindow& window);
  ~WindowSurface() override;

  bool CanDraw() override {
    return initialized_ && (screen_ != nullptr || server_ != nullptr || wayland_ != nullptr);
  }
  bool Initialize(bool fullScreen) override;
  void Finalize() override {
    CatchUp(nullptr);
    initialized_ = false;
  }
  PixelView BackSurface() override;
  void PresentChanged(std::span<const PixelRect> areas) override;

  void ToolbarChanged();
  // The desktop lost what the window showed.
  void Exposed();
  // The window changed size; its pixels are new.
  void Resized();
  // Where the compositor told the window a new scale, its pixels are new too.
  void TakeScaleChange();
  // The surface's place and size in the window, the strip's rows just above it.
  const SurfacePlacement& Placement() const {
    return wayland_ ? wayland_->Placement() : picture_.Placement();
  }
  // The strip's rows in the game's pixels; 0 when none shows.
  int StripHeight() const { return stripHeight_; }

 private:
  PixelView Client();
  PixelView Part(PixelView view, int top, int height) const;
  void Rebuild();
  // Paints into the window's pixels, or a picture scaled into them; false when there are none.
  bool UseWindowPixels();
  void CopyClean(const PixelRect& area);
  void RepaintHint();
  void Show(std::vector<PixelRect> areas);
  void MarkStale(const PixelRect& area);
  // Brings the kept frame up to the back surface where it lags, naming those areas in sent.
  void CatchUp(std::vector<PixelRect>* sent);

  SdlMainWindow& window_;
  bool initialized_ = false;
  bool fullScreen_ = false;
  int stripHeight_ = ToolbarHeight;
  SDL_Surface* screen_ = nullptr;            // the window's pixels
  std::unique_ptr<ServerPicture> server_;    // or the X server's picture to enlarge
  std::unique_ptr<WaylandPicture> wayland_;  // or the picture for the Wayland buffers
  ClientPicture picture_;
  bool direct_ = false;     // the client picture lives in the window's pixels
  std::vector<Pixel> own_;  // the client picture when it cannot
  SDL_Surface* ownSurface_ = nullptr;
  std::vector<Pixel> frame_;  // the last frame presented, but for the stale tiles
  // Goal: processor on the title at most 2 x the floor (2.1 to 2.4 x when small areas are
  // compared with the kept frame too).
  // Tiles of the surface where frame_ lags behind the back surface, which was presented from
  // directly; there are none while a hint shows, as the back surface holds it too.
  static constexpr int StaleTile = 32;
  static constexpr int StaleColumns = (SurfaceWidth + StaleTile - 1) / StaleTile;
  std::vector<bool> stale_ = std::vector<bool>(static_cast<std::size_t>(StaleColumns) *
                                               ((SurfaceHeight + StaleTile - 1) / StaleTile));
  bool anyStale_ = false;
  std::vector<Pixel> strip_;  // the toolbar as last painted
  PixelRect hint_;            // where the hint shows in the client picture
};

}  // namespace velmira
