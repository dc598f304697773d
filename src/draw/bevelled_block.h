#pragma once

#include "draw/canvas.h"
#include "draw/colours.h"

namespace velmira {

// One bevelled block covering X1 .. X2 and Y1 .. Y2, both ends included: light top and left
// edges, dark bottom and right edges, two pixels each. Leaves the canvas with a solid brush
// of Color and the pen in the light shade.
void PaintBevelledBlock(Canvas& c, int X1, int Y1, int X2, int Y2, TRGB Color);

}  // namespace velmira
