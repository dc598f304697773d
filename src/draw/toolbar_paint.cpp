// The look of the toolbar: its ground, the etched top edge, the flat buttons and the hint.

#include <algorithm>

#include "assets/catalogue.h"
#include "draw/canvas.h"
#include "draw/toolbar.h"

namespace velmira {

namespace {

constexpr Pixel MoneyGreen = PackRgb(192, 220, 192);
constexpr Pixel ButtonShadow = PackRgb(128, 128, 128);
constexpr Pixel ButtonHighlight = PackRgb(255, 255, 255);
constexpr Pixel InfoGround = PackRgb(255, 255, 225);
constexpr Pixel InfoText = PackRgb(0, 0, 0);
constexpr int ButtonWidth = 23;
constexpr int ButtonTop = 2;
constexpr int ButtonHeight = 22;
constexpr int GlyphSize = 16;
constexpr int HintFontSize = 8;
constexpr int HintBelowPointer = 20;  // the arrow pointer's height

void FillSpan(PixelView view, int x1, int y1, int x2, int y2, Pixel colour) {
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, view.width);
  y2 = std::min(y2, view.height);
  if (x1 >= x2) return;
  for (int y = y1; y < y2; ++y) std::fill(view.Row(y) + x1, view.Row(y) + x2, colour);
}

// A one-pixel frame: topLeft along the top and left edges, bottomRight along the others.
void Frame(PixelView view, int left, int top, int width, int height, Pixel topLeft,
           Pixel bottomRight) {
  FillSpan(view, left, top, left + width - 1, top + 1, topLeft);
  FillSpan(view, left, top, left + 1, top + height - 1, topLeft);
  FillSpan(view, left, top + height - 1, left + width, top + height, bottomRight);
  FillSpan(view, left + width - 1, top, left + width, top + height, bottomRight);
}

// A glyph leaves out its masked pixels and every pixel of its bottom-left pixel's colour.
void DrawGlyph(PixelView view, const Picture& glyph, int left, int top) {
  if (glyph.width <= 0 || glyph.height <= 0) return;
  const std::uint32_t key = glyph.At(0, glyph.height - 1);
  const bool keyed = (key >> 24) != 0;
  for (int y = 0; y < glyph.height; ++y) {
    if (top + y < 0 || top + y >= view.height) continue;
    Pixel* row = view.Row(top + y);
    for (int x = 0; x < glyph.width; ++x) {
      const std::uint32_t pixel = glyph.At(x, y);
      if ((pixel >> 24) == 0 || (keyed && pixel == key)) continue;
      if (left + x >= 0 && left + x < view.width) row[left + x] = pixel & 0x00FFFFFF;
    }
  }
}

const Picture& GlyphOf(const AssetCatalogue& assets, ToolbarButton button, int listGlyph) {
  switch (button) {
    case ToolbarButton::Start:
      return assets.ButtonGlyphOf(ButtonGlyph::Start);
    case ToolbarButton::FullScreen:
      return assets.ButtonGlyphOf(ButtonGlyph::FullScreen);
    case ToolbarButton::Help:
      return assets.ButtonGlyphOf(ButtonGlyph::Help);
    case ToolbarButton::Exit:
      return assets.ButtonGlyphOf(ButtonGlyph::Exit);
    case ToolbarButton::Pause:
    case ToolbarButton::Sound:
      break;
  }
  return assets.Glyph(std::clamp(listGlyph, 0, GlyphCount - 1));
}

}  // namespace

void Toolbar::Paint(PixelView strip, const AssetCatalogue& assets) const {
  FillSpan(strip, 0, 0, strip.width, strip.height, MoneyGreen);
  // The etched line along the top edge.
  FillSpan(strip, 0, 0, strip.width, 1, ButtonShadow);
  FillSpan(strip, 0, 1, strip.width, 2, ButtonHighlight);

  for (int i = 0; i < ToolbarButtonCount; ++i) {
    const auto button = static_cast<ToolbarButton>(i);
    const int left = ButtonLeft(button);
    // Flat: a frame only under the pointer, sunken while held down over it.
    const bool down = pressed_ == button && hover_ == button;
    const bool raised = !pressed_ && hover_ == button;
    if (down)
      Frame(strip, left, ButtonTop, ButtonWidth, ButtonHeight, ButtonShadow, ButtonHighlight);
    if (raised)
      Frame(strip, left, ButtonTop, ButtonWidth, ButtonHeight, ButtonHighlight, ButtonShadow);
    const int shift = down ? 1 : 0;
    DrawGlyph(strip, GlyphOf(assets, button, listGlyph_[i]),
              left + (ButtonWidth - GlyphSize + 1) / 2 + shift,
              ButtonTop + (ButtonHeight - GlyphSize + 1) / 2 + shift);
  }
}

void Toolbar::PaintHint(PixelView client) const {
  if (!hintShown_ || !hover_) return;
  const std::string& text = hints_[static_cast<int>(*hover_)];
  if (text.empty()) return;
  if (!fonts_) fonts_ = std::make_unique<FontCache>();
  Canvas canvas(*fonts_);
  canvas.Attach(client);
  canvas.Font = TFont{InfoText, HintFontSize, false, false};
  const int width = canvas.TextWidth(text) + 8;
  const int height = canvas.TextHeight(text) + 4;
  // Below the pointer, moved back onto the client area where it would stick out.
  const int left = std::max(0, std::min(hintX_, client.width - width));
  const int top = std::max(0, std::min(hintY_ + HintBelowPointer, client.height - height));
  canvas.Pen.Color = InfoText;
  canvas.Brush = TBrush{InfoGround, TBrushStyle::bsSolid};
  canvas.Rectangle(left, top, left + width, top + height);
  canvas.Brush.Style = TBrushStyle::bsClear;
  canvas.TextOut(left + 4, top + 2, text);
}

}  // namespace velmira
