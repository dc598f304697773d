#pragma once

// A canvas over a pixel view, with these pixel rules: a rectangle (X1, Y1, X2, Y2) covers
// X1 .. X2 - 1 and Y1 .. Y2 - 1, a line covers its start pixel but not its end pixel, text is
// placed by its top-left corner. Pen, brush and font keep what the last routine set.
// Everything is clipped to the view.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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
  // Until Unclip, draws reach only these areas of the view (none: nowhere), which must not
  // overlap (a text drawn twice on a pixel would blend twice) and must stay where they are.
  void ClipTo(std::span<const PixelRect> areas) {
    clip_ = areas;
    clipped_ = true;
  }
  void Unclip() { clipped_ = false; }

  TPen Pen;
  TBrush Brush;
  TFont Font;

  // Outline in the pen colour, inside in the brush colour (left alone with a clear brush).
  void Rectangle(int x1, int y1, int x2, int y2);
  void MoveTo(int x, int y);
  void LineTo(int x, int y);

  void TextOut(int x, int y, std::string_view text);
  int TextWidth(std::string_view text);
  int TextHeight(std::string_view text);
  // Every pixel TextOut(x, y, text) would touch with the present font and brush lies inside.
  PixelRect TextBox(int x, int y, std::string_view text);

 private:
  void Fill(int x1, int y1, int x2, int y2, Pixel color);
  void FillClipped(int x1, int y1, int x2, int y2, Pixel color);
  void TextIn(int x, int y, std::string_view text);
  void Plot(int x, int y, Pixel color);
  void DrawGlyph(const GlyphImage& glyph, int penX, int baseline);
  void DrawGlyphPart(const GlyphImage& glyph, int left, int top, int x1, int y1, int x2, int y2);
  FontKey Key() const;
  // The glyphs of the text in the present font, in order.
  std::span<const GlyphImage* const> GlyphsOf(std::string_view text);

  FontCache& fonts_;
  PixelView view_;
  std::span<const PixelRect> clip_;
  bool clipped_ = false;           // else the whole view
  std::vector<PixelRect> nearby_;  // the clip areas a text reaches
  // The last text laid out: a text is mostly measured, boxed and drawn in turn, and would
  // look each of its glyphs up three times. The font cache never moves a glyph it holds.
  struct Layout {
    bool valid = false;
    FontKey key;
    std::string text;
    std::vector<const GlyphImage*> glyphs;
  };
  Layout layout_;
  int penX_ = 0;
  int penY_ = 0;
};

}  // namespace velmira
