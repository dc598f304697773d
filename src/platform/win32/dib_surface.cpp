/*
 * Keeps two copies of the client picture: clean_, which the game and the toolbar painter write,
 * and the DIB's pixels, which are clean_ with the hint drawn over it. PresentChanged and
 * ToolbarChanged copy changed rectangles from the first to the second, repaint the hint where
 * needed and send the result to the window through Show and Blit. Place has to run again when the
 * client area changes, since it sets the fit and the scaled section that Blit works with.
 */
#include "platform/win32/dib_surface.h"

#include <algorithm>
#include <iostream>
#include <stdexcept>

#include "platform/shared/frame_changes.h"
#include "platform/win32/win32_text.h"
#include "platform/win32/win32_window.h"

namespace velmira {

namespace {

constexpr int ClientHeight = ToolbarHeight + SurfaceHeight;

}  // namespace

DibSurface::DibSurface(Win32MainWindow& window)
    : window_(window), clean_(static_cast<std::size_t>(SurfaceWidth) * ClientHeight, 0) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = SurfaceWidth;
  info.bmiHeader.biHeight = -ClientHeight;  // top-down: row 0 first, as the game paints
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  dib_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  memory_ = CreateCompatibleDC(nullptr);
  if (!dib_ || !memory_)
    throw std::runtime_error("no drawing surface: " + SystemMessage(GetLastError()));
  previous_ = SelectObject(memory_, dib_);
  shown_ = static_cast<Pixel*>(bits);
  std::fill_n(shown_, clean_.size(), Pixel{0});
  picture_.Place(SurfaceWidth, ClientHeight, ToolbarHeight, ClientPicture::Into::Picture);
  // The listener holds this object's address, so the destructor takes it back before anything
  // else.
  window_.SetToolbarListener([this] { ToolbarChanged(); });
}

// Each bitmap is selected out of its DC before it is deleted, because GDI does not delete a bitmap
// that is still selected.
DibSurface::~DibSurface() {
  window_.SetToolbarListener({});
  FreeScaled();
  if (memory_) {
    SelectObject(memory_, previous_);
    DeleteDC(memory_);
  }
  if (dib_) DeleteObject(dib_);
}

PixelView DibSurface::Clean() {
  return PixelView{clean_.data(), SurfaceWidth, ClientHeight, SurfaceWidth};
}

PixelView DibSurface::Shown() const {
  return PixelView{shown_, SurfaceWidth, ClientHeight, SurfaceWidth};
}

// The game paints straight into clean_, below the strip's rows, so the hint never mixes with its
// pixels.
PixelView DibSurface::BackSurface() {
  return PixelView{clean_.data() + static_cast<std::size_t>(SurfaceWidth) * ToolbarHeight,
                   SurfaceWidth, SurfaceHeight, SurfaceWidth};
}

// The order matters: stripShown_ decides the StripHeight that Place uses, and the window takes its
// new size before Place measures it.
bool DibSurface::Initialize(bool fullScreen) {
  fullScreen_ = fullScreen;
  stripShown_ = !fullScreen && window_.ToolbarShown();
  if (fullScreen) {
    window_.EnterFullScreen();
  } else {
    window_.FitClient();
  }
  initialized_ = true;
  Place();
  if (stripShown_ && paintToolbar_)
    paintToolbar_(PixelView{clean_.data(), SurfaceWidth, ToolbarHeight, SurfaceWidth});
  const PixelRect client{0, 0, SurfaceWidth, ClientHeight};
  Copy(client);
  // Copy has just wiped the old hint from the DIB. Its box is cleared here because PaintHint
  // leaves hint_ alone when there is no strip or no painter.
  hint_ = {};
  PaintHint();
  InvalidateRect(window_.Handle(), nullptr, FALSE);
  return true;
}

// Stops PresentChanged but keeps the pixels, so Paint can still show the last frame.
void DibSurface::Finalize() {
  initialized_ = false;
  // The program lets go of the display, which returns to the desktop's mode.
  if (fullScreen_) window_.ReleaseDisplay();
}

// Goal: the title at 192 dpi under Wine at most 1.5 x the same at 96 dpi (4 x with StretchBlt,
// which Wine enlarges pixel by pixel in the game's thread): only x 1 is sent as it is; every
// other size, whole factors too, is scaled by the game into the scaled picture, area by area.
bool DibSurface::Direct() const {
  const PictureFit& fit = picture_.Fit();
  return fit.filter == PictureFilter::Nearest && fit.factor <= 1;
}

void DibSurface::Place() {
  RECT rect{};
  GetClientRect(window_.Handle(), &rect);
  client_ = {rect.right - rect.left, rect.bottom - rect.top};
  picture_.Place(client_.cx, client_.cy, StripHeight(), ClientPicture::Into::Picture);
  const PixelRect& picture = picture_.Fit().picture;
  if (!Direct()) MakeScaled(picture.width, picture.height);
}

// Keeps the section while the size is the same. A new one holds none of the picture yet, so after
// a change of size the whole client has to be sent again, as Resized and Paint see to.
bool DibSurface::MakeScaled(int width, int height) {
  if (scaledDib_ && scaled_.width == width && scaled_.height == height) return true;
  FreeScaled();
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  scaledDib_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  scaledMemory_ = scaledDib_ ? CreateCompatibleDC(nullptr) : nullptr;
  if (!scaledMemory_) {
    std::cerr << "velmira: cannot scale the picture, it shows unscaled: "
              << SystemMessage(GetLastError()) << '\n';
    // Leaves scaledDib_ null, which tells Blit to send the picture without the scaled section.
    FreeScaled();
    return false;
  }
  scaledPrevious_ = SelectObject(scaledMemory_, scaledDib_);
  scaled_ = PixelView{static_cast<Pixel*>(bits), width, height, width};
  return true;
}

void DibSurface::FreeScaled() {
  if (scaledMemory_) {
    SelectObject(scaledMemory_, scaledPrevious_);
    DeleteDC(scaledMemory_);
  }
  if (scaledDib_) DeleteObject(scaledDib_);
  scaledMemory_ = nullptr;
  scaledDib_ = nullptr;
  scaled_ = {};
}

void DibSurface::Resized() {
  Place();
  InvalidateRect(window_.Handle(), nullptr, FALSE);
}

// Does not clip: the area must lie inside the client picture. A height of 0 copies nothing, so an
// empty hint box may be passed.
void DibSurface::Copy(const PixelRect& area) {
  const PixelView clean = Clean();
  const PixelView shown = Shown();
  for (int y = area.y; y < area.y + area.height; ++y)
    std::copy_n(clean.Row(y) + area.x, area.width, shown.Row(y) + area.x);
}

// Finds the hint by comparison, so callers first copy the strip and the old hint's box from
// clean_; leftovers there would widen hint_.
void DibSurface::PaintHint() {
  if (!stripShown_ || !paintHint_) return;
  paintHint_(Shown());
  // The hint's place is wherever the picture now differs from the clean one.
  hint_ = DifferingArea(Shown(), Clean());
}

void DibSurface::PresentChanged(std::span<const PixelRect> areas) {
  if (!CanDraw()) return;
  std::vector<PixelRect> changed;
  bool underHint = false;
  for (const PixelRect& given : areas) {
    const PixelRect area =
        Shifted(Intersection(given, {0, 0, SurfaceWidth, SurfaceHeight}), ToolbarHeight);
    if (area.Empty()) continue;
    Copy(area);
    underHint = underHint || !Intersection(area, hint_).Empty();
    changed.push_back(area);
  }
  // Copy has wiped the part of the hint inside the area. The painter draws the whole hint again,
  // so its whole box goes out; hint_ itself stays as PaintHint measured it.
  if (underHint && paintHint_) {
    paintHint_(Shown());
    changed.push_back(hint_);
  }
  LimitAreas(changed);
  Show(changed);
}

void DibSurface::ToolbarChanged() {
  if (paintToolbar_)
    paintToolbar_(PixelView{clean_.data(), SurfaceWidth, ToolbarHeight, SurfaceWidth});
  if (!stripShown_) return;
  const PixelRect before = hint_;
  const PixelRect strip{0, 0, SurfaceWidth, ToolbarHeight};
  // The old hint is wiped before the new one is drawn, and its box is also sent below, or it would
  // stay visible in the window.
  Copy(before);
  Copy(strip);
  hint_ = {};
  PaintHint();
  const PixelRect areas[] = {strip, before, hint_};
  Show(areas);
}

void DibSurface::Show(std::span<const PixelRect> clientAreas) {
  HDC target = GetDC(window_.Handle());
  if (!target) return;
  Blit(target, clientAreas);
  ReleaseDC(window_.Handle(), target);
}

void DibSurface::Blit(HDC target, std::span<const PixelRect> clientAreas) {
  const bool whole = Direct() || !scaledDib_;
  const SurfacePlacement& placement = Placement();
  const int scale = whole ? std::max(1, placement.scale) : 1;
  // Where the picture's row 0, the strip's top, lies; in full screen it is above the display.
  const int top = placement.top - ToolbarHeight * scale;
  // With the strip shown this is 0. Without it this is ToolbarHeight, and the intersection below
  // cuts the strip's rows from each area.
  const int firstRow = ToolbarHeight - StripHeight();
  const PixelView shown = Shown();
  for (PixelRect area : clientAreas) {
    area = Intersection(area, {0, firstRow, SurfaceWidth, ClientHeight - firstRow});
    if (area.Empty()) continue;
    if (!whole) {
      // The view starts at firstRow, so the area moves up by as much to match. The two parts that
      // come back go out as one box.
      const PixelView client = Inside(shown, {0, firstRow, SurfaceWidth, ClientHeight - firstRow});
      const auto made = picture_.Scale(client, Shifted(area, -firstRow), scaled_);
      const PixelRect both = Union(made[0], made[1]);
      const PixelRect& picture = picture_.Fit().picture;
      // The scaled section starts at the picture's own corner, so only the target adds picture.x:
      // with picture.x 100 and both.x 5, column 5 lands at 105.
      BitBlt(target, picture.x + both.x, picture.y + both.y, both.width, both.height, scaledMemory_,
             both.x, both.y, SRCCOPY);
      continue;
    }
    // At scale 2, an area at column 10 and 30 wide starts 20 pixels right of placement.left and
    // covers 60.
    const int x = placement.left + area.x * scale;
    const int y = top + area.y * scale;
    if (scale == 1)
      BitBlt(target, x, y, area.width, area.height, memory_, area.x, area.y, SRCCOPY);
    else
      StretchBlt(target, x, y, area.width * scale, area.height * scale, memory_, area.x, area.y,
                 area.width, area.height, SRCCOPY);
  }
}

// The top and bottom bands take the full width and the side bands only the rows between, so none
// overlap. Where the picture reaches the client's edge or beyond, the band has no extent and is
// skipped.
void DibSurface::FillMargins(HDC target) const {
  const PixelRect& picture = picture_.Fit().picture;
  const int left = picture.x;
  const int top = picture.y;
  const int right = left + picture.width;
  const int bottom = top + picture.height;
  const auto black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  const RECT margins[] = {{0, 0, client_.cx, top},
                          {0, bottom, client_.cx, client_.cy},
                          {0, top, left, bottom},
                          {right, top, client_.cx, bottom}};
  for (const RECT& margin : margins)
    if (margin.right > margin.left && margin.bottom > margin.top) FillRect(target, &margin, black);
}

// Sends the whole picture whatever area was lost. Place comes first because FillMargins and Blit
// both read the fit it sets.
void DibSurface::Paint(HDC target, const RECT& area) {
  static_cast<void>(area);
  Place();
  FillMargins(target);
  const PixelRect client{0, 0, SurfaceWidth, ClientHeight};
  Blit(target, {&client, 1});
}

}  // namespace velmira
