#pragma once

// A canvas over a pixel view, with the old drawing rules: a rectangle (X1, Y1, X2, Y2) covers
// X1 .. X2 - 1 and Y1 .. Y2 - 1, a line covers its start pixel but not its end pixel, text is
// placed by its top-left corner. Pen, brush and font keep what the last routine set.
// Everything is clipped to the view.

#include <cstdint>
#include <string_view>

#include "draw/font_cache.h"
#include "platform/pixels.h"

namespace velmira {

enum class TBrushStyle { bsSolid, bsClear };

struct TPen {
  Pixel Color = 0;
};

struct TBrush {
  Pixel Color = PackRgb(255, 255, 255);
  TBrushStyle Style = TBrushStyle::bsSolid;
};

struct TFont {
  Pixel Color = 0;
  int Size = 8;  // points
  bool Bold = false;
  bool Underline = false;
};

class Canvas {
 public:
  explicit Canvas(FontCache& fonts) : fonts_(fonts) {}

  // Draws go to this view until the next Attach; the attributes stay.
  void Attach(PixelView view) { view_ = view; }

  TPen Pen;
  TBrush Brush;
  TFont Font;

  // Outline in the pen colour, inside in the brush colour (left alone with a clear brush).
  void Rectangle(int x1, int y1, int x2, int y2);
  // The brush alone, no outline.
  void FillRect(int x1, int y1, int x2, int y2);
  void MoveTo(int x, int y);
  void LineTo(int x, int y);

  void TextOut(int x, int y, std::string_view text);
  int TextWidth(std::string_view text);
  int TextHeight(std::string_view text);

 private:
  void Fill(int x1, int y1, int x2, int y2, Pixel color);
  void Plot(int x, int y, Pixel color);
  void DrawGlyph(const GlyphImage& glyph, int penX, int baseline);
  FontKey Key() const;

  FontCache& fonts_;
  PixelView view_;
  int penX_ = 0;
  int penY_ = 0;
};

}  // namespace velmira
