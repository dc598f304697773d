#include "platform/web/web_surface.h"

#include <algorithm>

#include "platform/shared/frame_changes.h"
#include "platform/web/browser.h"

namespace velmira {

namespace {

// No painter writes this: its top byte is set, where a pixel's is always 0.
constexpr Pixel Clear = 0xFF000000;
constexpr int ClientHeight = ToolbarHeight + SurfaceHeight;

PixelView ViewOf(std::vector<Pixel>& pixels, int height) {
  return PixelView{pixels.data(), SurfaceWidth, height, SurfaceWidth};
}

PixelView Inside(PixelView view, const PixelRect& area) {
  return PixelView{view.Row(area.y) + area.x, area.width, area.height, view.pitch};
}

void ToRgba(const Pixel* from, int count, std::uint8_t* to) {
  for (int i = 0; i < count; ++i, to += 4) {
    const Pixel p = from[i];
    to[0] = static_cast<std::uint8_t>(p >> 16);
    to[1] = static_cast<std::uint8_t>(p >> 8);
    to[2] = static_cast<std::uint8_t>(p);
    to[3] = p == Clear ? 0 : 0xFF;
  }
}

}  // namespace

WebSurface::WebSurface()
    : back_(static_cast<std::size_t>(SurfaceWidth) * SurfaceHeight, 0),
      kept_(back_.size(), 0),
      strip_(static_cast<std::size_t>(SurfaceWidth) * ToolbarHeight, 0),
      canvas_(static_cast<std::size_t>(SurfaceWidth) * ClientHeight * 4, 0),
      hint_(static_cast<std::size_t>(SurfaceWidth) * ClientHeight, Clear),
      hintCanvas_(canvas_.size(), 0) {}

void WebSurface::SetPainters(Painter toolbar, Painter hint) {
  paintToolbar_ = std::move(toolbar);
  paintHint_ = std::move(hint);
}

PixelView WebSurface::BackSurface() {
  return ViewOf(back_, SurfaceHeight);
}

bool WebSurface::Initialize(bool fullScreen) {
  stripHeight_ = fullScreen ? 0 : ToolbarHeight;
  initialized_ = true;
  // A canvas of another height starts blank: everything goes out again.
  velmira_web_layout(fullScreen ? 1 : 0, stripHeight_ + SurfaceHeight);
  if (stripHeight_ > 0 && paintToolbar_) paintToolbar_(ViewOf(strip_, ToolbarHeight));
  Put({0, 0, SurfaceWidth, stripHeight_ + SurfaceHeight});
  hintShown_ = true;  // cleared by the next PutHint
  PutHint();
  return true;
}

void WebSurface::Present() {
  const PixelRect whole{0, 0, SurfaceWidth, SurfaceHeight};
  PresentChanged({&whole, 1});
}

void WebSurface::PresentChanged(std::span<const PixelRect> areas) {
  if (!initialized_) return;
  const PixelView back = ViewOf(back_, SurfaceHeight);
  const PixelView kept = ViewOf(kept_, SurfaceHeight);
  std::vector<PixelRect> changed;
  for (const PixelRect& given : areas) {
    const PixelRect area = Intersection(given, {0, 0, SurfaceWidth, SurfaceHeight});
    if (area.Empty()) continue;
    for (const PixelRect& found : TakeChanges(Inside(back, area), Inside(kept, area)))
      changed.push_back({found.x + area.x, found.y + area.y, found.width, found.height});
  }
  // Each put is a separate draw for the browser; a few boxes cost it less than many rows.
  LimitAreas(changed, 8);
  for (const PixelRect& area : changed)
    Put({area.x, area.y + stripHeight_, area.width, area.height});
  if (!changed.empty()) velmira_web_frame_shown();
}

void WebSurface::Put(const PixelRect& clientArea) {
  const int height = stripHeight_ + SurfaceHeight;
  const PixelRect area = Intersection(clientArea, {0, 0, SurfaceWidth, height});
  if (area.Empty()) return;
  for (int y = area.y; y < area.y + area.height; ++y) {
    const Pixel* row =
        y < stripHeight_ ? strip_.data() + static_cast<std::size_t>(y) * SurfaceWidth
                         : kept_.data() + static_cast<std::size_t>(y - stripHeight_) * SurfaceWidth;
    ToRgba(row + area.x, area.width,
           canvas_.data() + (static_cast<std::size_t>(y) * SurfaceWidth + area.x) * 4);
  }
  velmira_web_put(0, canvas_.data(), SurfaceWidth, height, area.x, area.y, area.width, area.height);
}

void WebSurface::ToolbarChanged() {
  if (paintToolbar_) paintToolbar_(ViewOf(strip_, ToolbarHeight));
  if (!initialized_ || stripHeight_ == 0) return;
  Put({0, 0, SurfaceWidth, stripHeight_});
  PutHint();
}

void WebSurface::PutHint() {
  const int height = stripHeight_ + SurfaceHeight;
  std::fill(hint_.begin(), hint_.end(), Clear);
  if (stripHeight_ > 0 && paintHint_) paintHint_(ViewOf(hint_, height));
  const bool shown = std::any_of(hint_.begin(), hint_.end(), [](Pixel p) { return p != Clear; });
  if (!shown && !hintShown_) return;
  hintShown_ = shown;
  ToRgba(hint_.data(), SurfaceWidth * height, hintCanvas_.data());
  velmira_web_put(1, hintCanvas_.data(), SurfaceWidth, height, 0, 0, SurfaceWidth, height);
}

}  // namespace velmira
