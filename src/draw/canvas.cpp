/*
 * Draws rectangles, lines and text into a pixel view with the current pen, brush and font. Shapes,
 * level and upright lines and text backgrounds go through Fill, slanted lines through Plot, and
 * letters through DrawGlyph; each is cut to the view and, when clipping is on, to the clip areas.
 * Right and bottom bounds are exclusive. Measuring, boxing and drawing a text share one stored
 * list of glyphs, so a text measured and then drawn is looked up once.
 */
#include "draw/canvas.h"

#include <algorithm>
#include <cstdlib>

#include "draw/utf8.h"

namespace velmira {

namespace {

// Adding 127 rounds the division to the nearest value: 10 over 0 at alpha 200 gives 2127 / 255 =
// 8, where 2000 / 255 would be cut to 7. A mix leaves the top byte zero; full alpha returns the
// colour unchanged.
Pixel Blend(Pixel over, Pixel under, unsigned alpha) {
  if (alpha == 255) return over;
  const auto mix = [&](int shift) {
    const unsigned a = (over >> shift) & 0xFF;
    const unsigned b = (under >> shift) & 0xFF;
    return ((a * alpha + b * (255 - alpha) + 127) / 255) << shift;
  };
  return mix(16) | mix(8) | mix(0);
}

}  // namespace

// With clipping on and an empty clip list, nothing is drawn.
void Canvas::Fill(int x1, int y1, int x2, int y2, Pixel color) {
  if (!clipped_) return FillClipped(x1, y1, x2, y2, color);
  for (const PixelRect& area : clip_)
    FillClipped(std::max(x1, area.x), std::max(y1, area.y), std::min(x2, area.x + area.width),
                std::min(y2, area.y + area.height), color);
}

void Canvas::FillClipped(int x1, int y1, int x2, int y2, Pixel color) {
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, view_.width);
  y2 = std::min(y2, view_.height);
  // Cutting can leave the left bound beyond the right one, a range std::fill must not be given.
  // Rows need no such test, as the loop then does not run.
  if (x1 >= x2) return;
  for (int y = y1; y < y2; ++y) std::fill(view_.Row(y) + x1, view_.Row(y) + x2, color);
}

void Canvas::Plot(int x, int y, Pixel color) {
  if (x < 0 || y < 0 || x >= view_.width || y >= view_.height) return;
  const auto inside = [&](const PixelRect& a) {
    return x >= a.x && y >= a.y && x < a.x + a.width && y < a.y + a.height;
  };
  if (!clipped_ || std::any_of(clip_.begin(), clip_.end(), inside)) view_.Row(y)[x] = color;
}

void Canvas::Rectangle(int x1, int y1, int x2, int y2) {
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  if (x2 - x1 < 1 || y2 - y1 < 1) return;
  // A block in one colour is one fill; its edges, a pixel a row, cost more than the inside.
  // Goal: a play frame painted in at most 2 x a memset and a memcpy of the surface.
  if (Brush.Style == TBrushStyle::bsSolid && Brush.Color == Pen.Color)
    return Fill(x1, y1, x2, y2, Pen.Color);
  Fill(x1, y1, x2, y1 + 1, Pen.Color);
  Fill(x1, y2 - 1, x2, y2, Pen.Color);
  Fill(x1, y1, x1 + 1, y2, Pen.Color);
  Fill(x2 - 1, y1, x2, y2, Pen.Color);
  // In a rectangle one or two pixels wide the edges cover everything, and these bounds meet or
  // cross, which Fill treats as empty.
  if (Brush.Style == TBrushStyle::bsSolid) Fill(x1 + 1, y1 + 1, x2 - 1, y2 - 1, Brush.Color);
}

void Canvas::MoveTo(int x, int y) {
  penX_ = x;
  penY_ = y;
}

void Canvas::LineTo(int x, int y) {
  const int x0 = penX_;
  const int y0 = penY_;
  // The pen moves before any drawing, so each return below leaves it at the end point.
  MoveTo(x, y);
  if (y0 == y) {
    // The start is drawn and the end is not, in either direction: from 10 to 7 this fills 8 up to
    // but not including 11. A line to its own start draws nothing.
    Fill(x0 < x ? x0 : x + 1, y, x0 < x ? x : x0 + 1, y + 1, Pen.Color);
    return;
  }
  if (x0 == x) {
    Fill(x, y0 < y ? y0 : y + 1, x + 1, y0 < y ? y : y0 + 1, Pen.Color);
    return;
  }
  // Bresenham from the start; the end pixel stays out.
  const int dx = std::abs(x - x0);
  const int dy = -std::abs(y - y0);
  const int sx = x0 < x ? 1 : -1;
  const int sy = y0 < y ? 1 : -1;
  int err = dx + dy;
  for (int px = x0, py = y0; px != x || py != y;) {
    Plot(px, py, Pen.Color);
    // Both tests need the error from before this step, and the first may change it. From (0, 0) to
    // (3, 1) err starts at 2 and the pixels are (0, 0), (1, 0) and (2, 1).
    const int e2 = 2 * err;
    if (e2 >= dy) err += dy, px += sx;
    if (e2 <= dx) err += dx, py += sy;
  }
}

// Colour and underline are left out, since neither changes which glyph images are used.
FontKey Canvas::Key() const {
  return FontKey{Font.Bold, PointsToPixels(Font.Size)};
}

// Remembers only the last text and font, so the returned span holds until a call with another text
// or font. The list keeps pointers, which relies on fonts_ leaving its glyphs in place.
std::span<const GlyphImage* const> Canvas::GlyphsOf(std::string_view text) {
  const FontKey key = Key();
  if (layout_.valid && layout_.key == key && layout_.text == text) return layout_.glyphs;
  layout_.valid = true;
  layout_.key = key;
  layout_.text.assign(text);
  layout_.glyphs.clear();
  for (std::size_t pos = 0; pos < text.size();)
    layout_.glyphs.push_back(&fonts_.Glyph(key, NextCodePoint(text, pos)));
  return layout_.glyphs;
}

int Canvas::TextWidth(std::string_view text) {
  int width = 0;
  for (const GlyphImage* glyph : GlyphsOf(text)) width += glyph->advance;
  return width;
}

int Canvas::TextHeight(std::string_view) {
  return fonts_.Metrics(Key()).height;
}

void Canvas::DrawGlyph(const GlyphImage& glyph, int penX, int baseline) {
  const int left = penX + glyph.left;
  const int top = baseline - glyph.top;
  const int right = left + glyph.width;
  const int bottom = top + glyph.height;
  if (!clipped_) return DrawGlyphPart(glyph, left, top, left, top, right, bottom);
  // Unlike a fill, blending cannot be repeated harmlessly: where two clip areas overlapped, soft
  // edges would be mixed twice.
  for (const PixelRect& area : clip_)
    DrawGlyphPart(glyph, left, top, std::max(left, area.x), std::max(top, area.y),
                  std::min(right, area.x + area.width), std::min(bottom, area.y + area.height));
}

// The glyph's pixels from (x1, y1) to before (x2, y2), its top-left corner at (left, top).
void Canvas::DrawGlyphPart(const GlyphImage& glyph, int left, int top, int x1, int y1, int x2,
                           int y2) {
  x1 = std::max(x1, 0);
  x2 = std::min(x2, view_.width);
  y1 = std::max(y1, 0);
  y2 = std::min(y2, view_.height);
  for (int y = y1; y < y2; ++y) {
    // Coverage has one byte a pixel and is indexed from the glyph's uncut corner, so a glyph cut
    // at its left or top still reads the right bytes.
    const std::uint8_t* coverage = glyph.coverage.data() + (y - top) * glyph.width;
    Pixel* row = view_.Row(y);
    for (int x = x1; x < x2; ++x) {
      const std::uint8_t alpha = coverage[x - left];
      if (alpha != 0) row[x] = Blend(Font.Color, row[x], alpha);
    }
  }
}

// Must enclose everything TextIn paints, or TextOut would drop a clip area the text reaches.
// Glyphs may reach outside their advance, so their images are measured as well as the pen's path.
PixelRect Canvas::TextBox(int x, int y, std::string_view text) {
  const FontKey key = Key();
  const FontMetrics& metrics = fonts_.Metrics(key);
  const int baseline = y + metrics.ascent;
  int left = x, top = y, right = x, bottom = y;
  if (Brush.Style == TBrushStyle::bsSolid) bottom = y + metrics.height;
  int penX = x;
  for (const GlyphImage* glyph : GlyphsOf(text)) {
    if (glyph->width > 0 && glyph->height > 0) {
      left = std::min(left, penX + glyph->left);
      right = std::max(right, penX + glyph->left + glyph->width);
      top = std::min(top, baseline - glyph->top);
      bottom = std::max(bottom, baseline - glyph->top + glyph->height);
    }
    penX += glyph->advance;
  }
  right = std::max(right, penX);
  if (Font.Underline) {
    top = std::min(top, baseline + metrics.underlineOffset);
    bottom = std::max(bottom, baseline + metrics.underlineOffset + metrics.underlineThickness);
  }
  return {left, top, right - left, bottom - top};
}

void Canvas::TextOut(int x, int y, std::string_view text) {
  if (!clipped_) return TextIn(x, y, text);
  // Only the clip areas the text reaches are looked at for each of its glyphs.
  const PixelRect box = TextBox(x, y, text);
  nearby_.clear();
  for (const PixelRect& area : clip_)
    if (Overlap(area, box)) nearby_.push_back(area);
  if (nearby_.empty()) return;
  // The narrowed list stands in only while TextIn runs. The full one has to come back, because the
  // next call clears nearby_ and then reads clip_.
  const std::span<const PixelRect> all = clip_;
  clip_ = nearby_;
  TextIn(x, y, text);
  clip_ = all;
}

void Canvas::TextIn(int x, int y, std::string_view text) {
  const FontKey key = Key();
  const FontMetrics& metrics = fonts_.Metrics(key);
  // The background goes down first, because the glyphs' soft edges blend with the pixels already
  // there.
  if (Brush.Style == TBrushStyle::bsSolid)
    Fill(x, y, x + TextWidth(text), y + metrics.height, Brush.Color);
  const int baseline = y + metrics.ascent;
  int penX = x;
  for (const GlyphImage* glyph : GlyphsOf(text)) {
    DrawGlyph(*glyph, penX, baseline);
    penX += glyph->advance;
  }
  if (Font.Underline) {
    const int top = baseline + metrics.underlineOffset;
    Fill(x, top, penX, top + metrics.underlineThickness, Font.Color);
  }
}

}  // namespace velmira
