#pragma once

// The drawing surface (DXDraw) in a Win32 window: the game paints into its own copy of the
// toolbar strip and the 800 x 600 surface; a top-down 32-bit DIB section holds that picture
// with the toolbar's hint laid over it, and only the rectangles that changed go out to the
// window. WM_PAINT shows the last frame again. The picture fills the client area under the
// fit rule (picture_fit.h): stretched by the system by a whole factor, scaled by the game into
// a second DIB section between whole factors.

#include <windows.h>

#include <span>
#include <vector>

#include "platform/pixels.h"
#include "platform/shared/client_picture.h"
#include "platform/shared/toolbar_surface.h"

namespace velmira {

class Win32MainWindow;

class DibSurface final : public ToolbarSurface {
 public:
  // Throws std::runtime_error when the DIB section cannot be made.
  explicit DibSurface(Win32MainWindow& window);
  ~DibSurface() override;

  bool CanDraw() override { return initialized_; }
  bool Initialize(bool fullScreen) override;
  void Finalize() override;
  PixelView BackSurface() override;
  void PresentChanged(std::span<const PixelRect> areas) override;

  void ToolbarChanged();
  // WM_PAINT: the window lost what it showed.
  void Paint(HDC target, const RECT& area);
  // WM_SIZE: the client area changed size.
  void Resized();
  const SurfacePlacement& Placement() const { return picture_.Placement(); }
  int StripHeight() const { return stripShown_ ? ToolbarHeight : 0; }
  bool InWindow() const { return !fullScreen_; }

 private:
  PixelView Clean();
  PixelView Shown() const;
  void Place();
  // The picture is sent as the game drew it, unscaled.
  bool Direct() const;
  void Copy(const PixelRect& clientArea);
  void PaintHint();
  void Show(std::span<const PixelRect> clientAreas);
  void Blit(HDC target, std::span<const PixelRect> clientAreas);
  void FillMargins(HDC target) const;
  // The DIB section the picture is scaled into between whole factors.
  bool MakeScaled(int width, int height);
  void FreeScaled();

  Win32MainWindow& window_;
  bool initialized_ = false;
  bool fullScreen_ = false;
  bool stripShown_ = true;
  SIZE client_{SurfaceWidth, ToolbarHeight + SurfaceHeight};
  std::vector<Pixel> clean_;  // the strip above the surface, as painted
  HDC memory_ = nullptr;
  HBITMAP dib_ = nullptr;
  HGDIOBJ previous_ = nullptr;
  Pixel* shown_ = nullptr;  // the DIB's pixels: clean_ with the hint over it
  PixelRect hint_;          // where the hint shows, in client pixels
  ClientPicture picture_;
  HDC scaledMemory_ = nullptr;
  HBITMAP scaledDib_ = nullptr;
  HGDIOBJ scaledPrevious_ = nullptr;
  PixelView scaled_;
};

}  // namespace velmira
