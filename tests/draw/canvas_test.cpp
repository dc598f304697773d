/*
 * Checks which pixels Canvas touches when it draws lines, rectangles and text into a small
 * PixelBuffer. A test attaches the buffer's view, sets pen, brush or font, draws, and then
 * compares pixels, where 0 means untouched. Lines and rectangles are checked as exact point sets
 * or counts. Text is checked through its measured box and through the number of glyph images its
 * FontCache has made, so that the expectations do not depend on exact letter shapes.
 */
#include "draw/canvas.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "pixel_buffer.h"

namespace velmira {
namespace {

using test::PixelBuffer;
using Points = std::set<std::pair<int, int>>;

// Neither colour is 0, the value of an untouched pixel, so drawn and empty pixels cannot be
// confused.
constexpr Pixel Ink = PackRgb(10, 20, 30);
constexpr Pixel Paint = PackRgb(200, 100, 50);

Points Covered(const PixelBuffer& buffer, Pixel colour) {
  Points points;
  for (int y = 0; y < buffer.height; ++y)
    for (int x = 0; x < buffer.width; ++x)
      if (buffer.At(x, y) == colour) points.insert({x, y});
  return points;
}

// One cache serves most tests here; those that count glyphs or need missing faces make their own.
FontCache& Fonts() {
  static FontCache fonts;
  return fonts;
}

struct LineCase {
  const char* name;
  int x0, y0, x1, y1;
  Points covered;
};

class LineRule : public ::testing::TestWithParam<LineCase> {};

// Leaving out the end pixel means that a line from a point to itself draws nothing, as the Point
// case expects.
TEST_P(LineRule, CoversTheStartPixelButNotTheEnd) {
  const LineCase& c = GetParam();
  PixelBuffer buffer(8, 8);
  Canvas canvas(Fonts());
  canvas.Attach(buffer.View());
  canvas.Pen.Color = Ink;
  canvas.MoveTo(c.x0, c.y0);
  canvas.LineTo(c.x1, c.y1);
  EXPECT_EQ(Covered(buffer, Ink), c.covered);
}

INSTANTIATE_TEST_SUITE_P(Directions, LineRule,
                         ::testing::Values(LineCase{"Right", 1, 2, 4, 2, {{1, 2}, {2, 2}, {3, 2}}},
                                           LineCase{"Left", 4, 2, 1, 2, {{4, 2}, {3, 2}, {2, 2}}},
                                           LineCase{"Down", 3, 1, 3, 4, {{3, 1}, {3, 2}, {3, 3}}},
                                           LineCase{"Up", 3, 4, 3, 1, {{3, 4}, {3, 3}, {3, 2}}},
                                           LineCase{
                                               "Diagonal", 1, 1, 4, 4, {{1, 1}, {2, 2}, {3, 3}}},
                                           LineCase{"Point", 2, 2, 2, 2, {}},
                                           LineCase{"ClippedLeft", -5, 0, 2, 0, {{0, 0}, {1, 0}}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The same line is drawn twice, the second time moved by (10, 10): (-3, -7) to (5, 12) becomes (7,
// 3) to (15, 22). The large buffer holds it whole, so its window 10..17 shows which pixels the
// clipped one must have. Clipping that began the slope afresh at the border could choose others.
TEST(Canvas, ClippedSlantedLineKeepsThePixelsOfTheWholeLine) {
  PixelBuffer small(8, 8);
  PixelBuffer large(28, 28);
  Canvas canvas(Fonts());
  canvas.Pen.Color = Ink;
  canvas.Attach(small.View());
  canvas.MoveTo(-3, -7);
  canvas.LineTo(5, 12);
  canvas.Attach(large.View());
  canvas.MoveTo(7, 3);
  canvas.LineTo(15, 22);
  Points inside;
  for (const auto& [x, y] : Covered(large, Ink))
    if (x >= 10 && x < 18 && y >= 10 && y < 18) inside.insert({x - 10, y - 10});
  EXPECT_FALSE(inside.empty());
  EXPECT_EQ(Covered(small, Ink), inside);
}

TEST(Canvas, LineToMakesItsEndCurrent) {
  PixelBuffer buffer(8, 8);
  Canvas canvas(Fonts());
  canvas.Attach(buffer.View());
  canvas.Pen.Color = Ink;
  canvas.MoveTo(1, 1);
  canvas.LineTo(5, 1);
  // This line starts at (5, 1), the pixel the line before left out, so the corner is drawn once
  // and the final end (5, 4) stays empty.
  canvas.LineTo(5, 4);
  EXPECT_EQ(Covered(buffer, Ink), (Points{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {5, 2}, {5, 3}}));
}

TEST(Canvas, RectangleHasPenOutlineAndBrushInsideUpToButNotIncludingX2Y2) {
  PixelBuffer buffer(8, 8);
  Canvas canvas(Fonts());
  canvas.Attach(buffer.View());
  canvas.Pen.Color = Ink;
  canvas.Brush.Color = Paint;
  canvas.Rectangle(1, 1, 5, 4);  // x 1..4, y 1..3
  EXPECT_EQ(Covered(buffer, Paint), (Points{{2, 2}, {3, 2}}));
  // The rectangle covers 4 x 3 = 12 pixels; two are inside, which leaves ten for the outline.
  EXPECT_EQ(Covered(buffer, Ink).size(), 10u);
  EXPECT_EQ(buffer.At(5, 1), 0u);
  EXPECT_EQ(buffer.At(1, 4), 0u);

  canvas.Brush.Style = TBrushStyle::bsClear;
  canvas.Pen.Color = Paint;
  // This outline runs along the border of the buffer and misses the earlier rectangle, whose
  // inside and right edge must both survive.
  canvas.Rectangle(0, 0, 8, 8);
  EXPECT_EQ(buffer.At(3, 2), Paint) << "the old inside stays";
  EXPECT_EQ(buffer.At(4, 2), Ink) << "a clear brush leaves the inside alone";
}

TEST(Canvas, DrawsOnlyWhatLiesInsideTheView) {
  PixelBuffer buffer(8, 8);
  Canvas canvas(Fonts());
  canvas.Attach(buffer.View());
  canvas.Pen.Color = Ink;
  canvas.Brush.Color = Paint;
  // These four calls lie wholly left of the view or below it, with large coordinates on purpose,
  // and must leave all 64 pixels at 0.
  canvas.Rectangle(-100, -100, -50, 300);
  canvas.MoveTo(-20, 100);
  canvas.LineTo(100, 100);
  canvas.Font.Size = 40;
  canvas.TextOut(-300, 2, "Velmira");
  canvas.TextOut(2, 9, "Velmira");
  EXPECT_EQ(buffer.Count(0), 64);
  // Only the corner at 6..7 is visible: three outline pixels and one brush pixel, so 64 - 4 = 60
  // stay empty.
  canvas.Rectangle(6, 6, 1000, 1000);
  EXPECT_EQ(buffer.At(6, 6), Ink);
  EXPECT_EQ(buffer.At(7, 7), Paint);
  EXPECT_EQ(buffer.Count(0), 60);
}

TEST(CanvasText, PlacedByItsTopLeftCornerWithinItsMeasuredBox) {
  PixelBuffer buffer(200, 60);
  Canvas canvas(Fonts());
  canvas.Attach(buffer.View());
  canvas.Font = TFont{PackRgb(255, 255, 0), 12, true, false};
  canvas.Brush.Style = TBrushStyle::bsClear;
  const int w = canvas.TextWidth("Punkte");
  const int h = canvas.TextHeight("Punkte");
  EXPECT_LT(canvas.TextWidth("i"), canvas.TextWidth("P")) << "the face is proportional";
  EXPECT_GT(h, 14);
  canvas.TextOut(20, 10, "Punkte");
  // The bounds start outside the buffer, so text that drew nothing would fail the upper-left
  // checks or the last one instead of passing unnoticed.
  int minX = 999, maxX = -1, minY = 999, maxY = -1;
  for (int y = 0; y < buffer.height; ++y)
    for (int x = 0; x < buffer.width; ++x)
      if (buffer.At(x, y) != 0) {
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
      }
  EXPECT_GE(minX, 20);
  EXPECT_LT(maxX, 20 + w);
  EXPECT_GE(minY, 10);
  EXPECT_LT(maxY, 10 + h);
  EXPECT_LE(minY, 13) << "capitals reach near the top of the line";
}

TEST(CanvasText, PointSizesAtNinetySixDpi) {
  // At 96 dots and 72 points to the inch, 8 points are 10.67 pixels and round up to 11, while 10
  // points are 13.33 and round down to 13.
  EXPECT_EQ(PointsToPixels(8), 11);
  EXPECT_EQ(PointsToPixels(10), 13);
  EXPECT_EQ(PointsToPixels(12), 16);
  EXPECT_EQ(PointsToPixels(14), 19);
}

TEST(CanvasText, SolidBrushFillsTheTextBoxAndUnderlineRunsItsWidth) {
  PixelBuffer buffer(120, 40);
  Canvas canvas(Fonts());
  canvas.Attach(buffer.View());
  canvas.Font = TFont{Ink, 10, false, true};
  canvas.Brush = TBrush{Paint, TBrushStyle::bsSolid};
  canvas.TextOut(5, 5, "ab");
  const int w = canvas.TextWidth("ab");
  const int h = canvas.TextHeight("ab");
  EXPECT_EQ(buffer.At(5, 5), Paint);
  // The last pixel of the box may be brush or ink, so it is only required to be drawn.
  EXPECT_EQ(buffer.At(5 + w - 1, 5 + h - 1) != 0, true);
  EXPECT_EQ(buffer.At(5 + w, 5), 0u);
  int underlineRows = 0;
  for (int y = 5; y < 5 + h; ++y) {
    bool full = true;
    // A row counts when the whole text width is ink, which tells the underline from rows that
    // merely cross letters.
    for (int x = 5; x < 5 + w; ++x) full = full && buffer.At(x, y) == Ink;
    underlineRows += full;
  }
  EXPECT_GE(underlineRows, 1);
}

TEST(CanvasText, NoGlyphIsRasterisedTwice) {
  // A cache of its own keeps glyphs made by other tests out of the count.
  FontCache fonts;
  PixelBuffer buffer(300, 40);
  Canvas canvas(fonts);
  canvas.Attach(buffer.View());
  canvas.Font.Size = 10;
  canvas.TextOut(0, 0, "Groesste Punkte");
  const int first = fonts.Rasterised();
  // The distinct characters are G, r, o, e, s, t, the space, P, u, n and k.
  EXPECT_EQ(first, 11) << "one image per distinct character";
  canvas.TextOut(0, 20, "Punkte Groesste");
  int letters = 0;
  for (const char* letter : {"P", "u", "n", "k", "t", "e"}) letters += canvas.TextWidth(letter);
  // The width of a word is the plain sum of its letters, with no kerning between them.
  EXPECT_EQ(canvas.TextWidth("Punkte"), letters);
  EXPECT_EQ(fonts.Rasterised(), first);
  canvas.Font.Bold = true;
  canvas.TextOut(0, 20, "P");
  EXPECT_EQ(fonts.Rasterised(), first + 1) << "bold is its own face";
}

TEST(CanvasText, ATextMeasuredAgainInAnotherFontOrCutShorterIsMeasuredAfresh) {
  Canvas canvas(Fonts());
  canvas.Font.Size = 8;
  const int small = canvas.TextWidth("Punkte");
  canvas.Font.Size = 14;
  EXPECT_GT(canvas.TextWidth("Punkte"), small);
  canvas.Font.Size = 8;
  // Going back to 8 points, and then to a shorter text, would expose a width remembered for the
  // wrong font or string.
  EXPECT_EQ(canvas.TextWidth("Punkte"), small);
  EXPECT_EQ(canvas.TextWidth("Punkt"), small - canvas.TextWidth("e"));
}

TEST(CanvasText, WithoutAFaceTextDrawsNothing) {
  FontCache fonts({}, {});
  PixelBuffer buffer(50, 20);
  Canvas canvas(fonts);
  canvas.Attach(buffer.View());
  canvas.Font.Color = Ink;
  canvas.TextOut(0, 0, "x");
  EXPECT_EQ(canvas.TextWidth("x"), 0);
  // The buffer has 50 x 20 = 1000 pixels, so not one was touched.
  EXPECT_EQ(buffer.Count(0), 1000);
}

}  // namespace
}  // namespace velmira
