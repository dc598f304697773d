/*
 * Paints raised shapes by filling them flat and then drawing shaded edges over the fill. Later
 * lines cover earlier ones, so the order of the strokes decides the corners.
 */
#include "draw/bevelled_block.h"

namespace velmira {

void PaintBevelledBlock(Canvas& c, int X1, int Y1, int X2, int Y2, TRGB Color) {
  c.Brush.Style = TBrushStyle::bsSolid;
  c.Brush.Color = c.Pen.Color = ToPixel(Color);
  // Rectangle stops short of X2 and Y2; the outer edge lines run on that column and row and
  // complete the block.
  c.Rectangle(X1, Y1, X2, Y2);
  // Dark edges first, so the two top-right corner pixels stay dark and the two bottom-left
  // ones become light.
  c.Pen.Color = ToPixel(DarkShade(Color));
  c.MoveTo(X2, Y1);
  c.LineTo(X2, Y2);
  c.LineTo(X1, Y2);
  c.MoveTo(X2 - 1, Y1 + 1);
  c.LineTo(X2 - 1, Y2 - 1);
  c.LineTo(X1 + 1, Y2 - 1);
  c.Pen.Color = ToPixel(LightShade(Color));
  c.MoveTo(X1, Y2);
  c.LineTo(X1, Y1);
  c.LineTo(X2, Y1);
  c.MoveTo(X1 + 1, Y2 - 1);
  c.LineTo(X1 + 1, Y1 + 1);
  c.LineTo(X2 - 1, Y1 + 1);
}

void PaintFrame(Canvas& c, int leftBar, int rightBar, int darkLine, int lightLine) {
  c.Brush.Style = TBrushStyle::bsSolid;
  c.Brush.Color = c.Pen.Color = ToPixel(FrameColor);
  c.Rectangle(leftBar, 20, leftBar + 10, 580);
  c.Rectangle(rightBar, 20, rightBar + 10, 580);
  c.Rectangle(leftBar, 570, rightBar + 10, 580);
  c.Pen.Color = ToPixel(DarkShade(FrameColor));
  // LineTo leaves out its end point, so the three lines stop at y 570, 569 and 568, a slanted
  // corner.
  for (int i = 0; i < 3; ++i) {
    c.MoveTo(darkLine - i, 20);
    c.LineTo(darkLine - i, 571 - i);
  }
  c.Pen.Color = ToPixel(LightShade(FrameColor));
  for (int i = 0; i < 3; ++i) {
    c.MoveTo(lightLine + i, 20);
    c.LineTo(lightLine + i, 571 + i);
    c.LineTo(darkLine + i, 571 + i);
  }
}

}  // namespace velmira
