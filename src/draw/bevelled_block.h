#pragma once

#include "draw/canvas.h"
#include "draw/colours.h"

namespace velmira {

// One bevelled block covering X1 .. X2 and Y1 .. Y2, both ends included: light top and left
// edges, dark bottom and right edges, two pixels each. Leaves the canvas with a solid brush
// of Color and the pen in the light shade.
void PaintBevelledBlock(Canvas& c, int X1, int Y1, int X2, int Y2, TRGB Color);

// The open-topped frame of the well and of the photo panel: two 10-pixel bars from y 20 to
// 579 at leftBar and rightBar joined by a floor, three dark lines leftward from darkLine
// and three light lines from lightLine down the right bar and back along the floor.
void PaintFrame(Canvas& c, int leftBar, int rightBar, int darkLine, int lightLine);

}  // namespace velmira
