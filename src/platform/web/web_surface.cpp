#include "platform/web/web_surface.h"

#include <emscripten.h>

#include <algorithm>

#include "platform/shared/frame_changes.h"
#include "platform/web/browser.h"

namespace velmira {

namespace {

// No painter writes this: its top byte is set, where a pixel's is always 0.
constexpr Pixel Clear = 0xFF000000;
constexpr int ClientHeight = ToolbarHeight + SurfaceHeight;

// The surface the page's space goes to.
WebSurface* live = nullptr;

PixelView ViewOf(std::vector<Pixel>& pixels, int height) {
  return PixelView{pixels.data(), SurfaceWidth, height, SurfaceWidth};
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

// An area of 0x00RRGGBB words turned, in place, into opaque R, G, B, A bytes.
void ToRgbaInPlace(PixelView view, const PixelRect& area) {
  for (int y = area.y; y < area.y + area.height; ++y) {
    auto* bytes = reinterpret_cast<std::uint8_t*>(view.Row(y) + area.x);
    ToRgba(view.Row(y) + area.x, area.width, bytes);
  }
}

const std::uint8_t* Bytes(const std::vector<Pixel>& pixels) {
  return reinterpret_cast<const std::uint8_t*>(pixels.data());
}

}  // namespace

WebSurface::WebSurface()
    : back_(static_cast<std::size_t>(SurfaceWidth) * SurfaceHeight, 0),
      kept_(back_.size(), 0),
      strip_(static_cast<std::size_t>(SurfaceWidth) * ToolbarHeight, 0),
      hint_(static_cast<std::size_t>(SurfaceWidth) * ClientHeight, Clear),
      composed_(hint_.size(), 0) {
  live = this;
}

WebSurface::~WebSurface() {
  if (live == this) live = nullptr;
}

PixelView WebSurface::BackSurface() {
  return ViewOf(back_, SurfaceHeight);
}

bool WebSurface::Initialize(bool fullScreen) {
  stripHeight_ = fullScreen ? 0 : ToolbarHeight;
  initialized_ = true;
  if (stripHeight_ > 0 && paintToolbar_) paintToolbar_(ViewOf(strip_, ToolbarHeight));
  // The page tells the space it now has (Fit) before this returns.
  velmira_web_layout(fullScreen ? 1 : 0, stripHeight_ + SurfaceHeight);
  velmira_web_game_picture(SurfaceWidth, stripHeight_ + SurfaceHeight);
  PutAll();
  return true;
}

void WebSurface::Fit(int spaceWidth, int spaceHeight) {
  spaceWidth_ = std::max(1, spaceWidth);
  spaceHeight_ = std::max(1, spaceHeight);
  if (initialized_ && !(FitPicture(spaceWidth_, spaceHeight_, stripHeight_) == picture_.Fit()))
    PutAll();
}

const std::uint8_t* WebSurface::GamePicture() {
  const int height = stripHeight_ + SurfaceHeight;
  canvas_.resize(static_cast<std::size_t>(SurfaceWidth) * height * 4);
  for (int y = 0; y < height; ++y) {
    const Pixel* row =
        y < stripHeight_ ? strip_.data() + static_cast<std::size_t>(y) * SurfaceWidth
                         : kept_.data() + static_cast<std::size_t>(y - stripHeight_) * SurfaceWidth;
    ToRgba(row, SurfaceWidth, canvas_.data() + static_cast<std::size_t>(y) * SurfaceWidth * 4);
  }
  return canvas_.data();
}

void WebSurface::PutAll() {
  picture_.Place(spaceWidth_, spaceHeight_, stripHeight_, ClientPicture::Into::Picture);
  const PixelRect& picture = picture_.Fit().picture;
  const auto size = static_cast<std::size_t>(picture.width) * picture.height;
  device_.assign(size, 0);
  hintDevice_.assign(size, 0);
  // A canvas of another size starts blank: everything goes out again.
  velmira_web_canvas(picture.width, picture.height);
  Put({0, 0, SurfaceWidth, stripHeight_ + SurfaceHeight});
  hintShown_ = true;  // cleared by the next PutHint
  PutHint();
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
  // Each put is a separate draw for the browser; a few boxes cost it less than many rows, and
  // the title's fifteen sprites, before and after their move, still keep an area each.
  LimitAreas(changed, 24);
  for (const PixelRect& area : changed)
    Put({area.x, area.y + stripHeight_, area.width, area.height});
  if (!changed.empty()) velmira_web_frame_shown();
}

PixelRect WebSurface::Scale(PixelView strip, PixelView frame, const PixelRect& clientArea,
                            std::vector<Pixel>& into) {
  const PixelRect& picture = picture_.Fit().picture;
  const PixelView device{into.data(), picture.width, picture.height, picture.width};
  PixelRect made;
  for (const PixelRect& part : picture_.Scale(strip, frame, clientArea, device)) {
    ToRgbaInPlace(device, part);
    made = Union(made, part);
  }
  return made;
}

void WebSurface::Put(const PixelRect& clientArea) {
  const int height = stripHeight_ + SurfaceHeight;
  const PixelRect area = Intersection(clientArea, {0, 0, SurfaceWidth, height});
  if (area.Empty()) return;
  const PixelRect made =
      Scale(ViewOf(strip_, stripHeight_), ViewOf(kept_, SurfaceHeight), area, device_);
  if (!made.Empty())
    velmira_web_put(0, Bytes(device_), picture_.Fit().picture.width, picture_.Fit().picture.height,
                    made.x, made.y, made.width, made.height);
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
  // The hint is a box: scaled with what lies around it, it blends at its edge as the frame does.
  PixelRect box;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < SurfaceWidth; ++x)
      if (hint_[static_cast<std::size_t>(y) * SurfaceWidth + x] != Clear)
        box = Union(box, {x, y, 1, 1});
  const bool shown = !box.Empty();
  if (!shown && !hintShown_) return;
  hintShown_ = shown;
  // A layer the picture's size over the picture doubles what the browser composes each
  // frame: it is hidden while it shows nothing. Goal: the page at ratio 2 on 1920 x 1080 at
  // most 1.5 x the page at 800 x 629 (bench/web/page_parts.mjs: hidden 22 to 27 % of a core
  // there, kept shown 31 to 33 %).
  if (!shown) return velmira_web_hint_shown(0);
  std::fill(hintDevice_.begin(), hintDevice_.end(), 0);  // transparent
  for (int y = 0; y < height; ++y) {
    const auto at = static_cast<std::size_t>(y) * SurfaceWidth;
    const Pixel* under =
        y < stripHeight_
            ? strip_.data() + at
            : kept_.data() + (at - static_cast<std::size_t>(stripHeight_ * SurfaceWidth));
    for (int x = 0; x < SurfaceWidth; ++x)
      composed_[at + x] = hint_[at + x] != Clear ? hint_[at + x] : under[x];
  }
  const PixelView composed = ViewOf(composed_, height);
  Scale(PixelView{composed.pixels, SurfaceWidth, stripHeight_, SurfaceWidth},
        PixelView{composed.Row(stripHeight_), SurfaceWidth, SurfaceHeight, SurfaceWidth}, box,
        hintDevice_);
  const PixelRect& picture = picture_.Fit().picture;
  velmira_web_put(1, Bytes(hintDevice_), picture.width, picture.height, 0, 0, picture.width,
                  picture.height);
  velmira_web_hint_shown(1);
}

}  // namespace velmira

extern "C" {

// The page's space for the picture, in device pixels: the window's or the screen's.
EMSCRIPTEN_KEEPALIVE int velmira_fit(int width, int height) {
  if (velmira::live) velmira::live->Fit(width, height);
  return 0;
}

// The game's own RGBA picture, for the tests to read.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* velmira_game_picture() {
  return velmira::live ? velmira::live->GamePicture() : nullptr;
}
}
