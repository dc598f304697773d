#include "draw/canvas.h"

#include <algorithm>
#include <cstdlib>

#include "draw/utf8.h"

namespace velmira {

namespace {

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

void Canvas::Fill(int x1, int y1, int x2, int y2, Pixel color) {
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, view_.width);
  y2 = std::min(y2, view_.height);
  if (x1 >= x2) return;
  for (int y = y1; y < y2; ++y) std::fill(view_.Row(y) + x1, view_.Row(y) + x2, color);
}

void Canvas::Plot(int x, int y, Pixel color) {
  if (x >= 0 && y >= 0 && x < view_.width && y < view_.height) view_.Row(y)[x] = color;
}

void Canvas::Rectangle(int x1, int y1, int x2, int y2) {
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  if (x2 - x1 < 1 || y2 - y1 < 1) return;
  Fill(x1, y1, x2, y1 + 1, Pen.Color);
  Fill(x1, y2 - 1, x2, y2, Pen.Color);
  Fill(x1, y1, x1 + 1, y2, Pen.Color);
  Fill(x2 - 1, y1, x2, y2, Pen.Color);
  if (Brush.Style == TBrushStyle::bsSolid) Fill(x1 + 1, y1 + 1, x2 - 1, y2 - 1, Brush.Color);
}

void Canvas::FillRect(int x1, int y1, int x2, int y2) {
  if (Brush.Style == TBrushStyle::bsSolid) Fill(x1, y1, x2, y2, Brush.Color);
}

void Canvas::MoveTo(int x, int y) {
  penX_ = x;
  penY_ = y;
}

void Canvas::LineTo(int x, int y) {
  const int x0 = penX_;
  const int y0 = penY_;
  MoveTo(x, y);
  if (y0 == y) {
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
    const int e2 = 2 * err;
    if (e2 >= dy) err += dy, px += sx;
    if (e2 <= dx) err += dx, py += sy;
  }
}

FontKey Canvas::Key() const {
  return FontKey{Font.Bold, PointsToPixels(Font.Size)};
}

int Canvas::TextWidth(std::string_view text) {
  const FontKey key = Key();
  int width = 0;
  for (std::size_t pos = 0; pos < text.size();)
    width += fonts_.Glyph(key, NextCodePoint(text, pos)).advance;
  return width;
}

int Canvas::TextHeight(std::string_view) {
  return fonts_.Metrics(Key()).height;
}

void Canvas::DrawGlyph(const GlyphImage& glyph, int penX, int baseline) {
  const int left = penX + glyph.left;
  const int top = baseline - glyph.top;
  const int x1 = std::max(left, 0);
  const int x2 = std::min(left + glyph.width, view_.width);
  const int y1 = std::max(top, 0);
  const int y2 = std::min(top + glyph.height, view_.height);
  for (int y = y1; y < y2; ++y) {
    const std::uint8_t* coverage = glyph.coverage.data() + (y - top) * glyph.width;
    Pixel* row = view_.Row(y);
    for (int x = x1; x < x2; ++x) {
      const std::uint8_t alpha = coverage[x - left];
      if (alpha != 0) row[x] = Blend(Font.Color, row[x], alpha);
    }
  }
}

void Canvas::TextOut(int x, int y, std::string_view text) {
  const FontKey key = Key();
  const FontMetrics& metrics = fonts_.Metrics(key);
  if (Brush.Style == TBrushStyle::bsSolid)
    Fill(x, y, x + TextWidth(text), y + metrics.height, Brush.Color);
  const int baseline = y + metrics.ascent;
  int penX = x;
  for (std::size_t pos = 0; pos < text.size();) {
    const GlyphImage& glyph = fonts_.Glyph(key, NextCodePoint(text, pos));
    DrawGlyph(glyph, penX, baseline);
    penX += glyph.advance;
  }
  if (Font.Underline) {
    const int top = baseline + metrics.underlineOffset;
    Fill(x, top, penX, top + metrics.underlineThickness, Font.Color);
  }
}

}  // namespace velmira
