#pragma once

// Where the game's picture goes in a space (a window's client area, a screen, a page's
// viewport) and how it is enlarged or reduced, the same rule on every platform.

#include "platform/pixels.h"

namespace velmira {

enum class PictureFilter {
  Nearest,  // a whole factor: every game pixel an equal square
  Sharp,    // enlarged between whole factors: each game pixel keeps its width, edges blend
  Reduce,   // below one: area-averaged, so no row is dropped
};

struct PictureFit {
  PixelRect picture;    // the whole picture, toolbar strip included, in the space's pixels
  int stripHeight = 0;  // the strip's rows at the top of the picture
  PictureFilter filter = PictureFilter::Nearest;
  int factor = 1;  // the whole factor under Nearest

  // The 800 x 600 surface's part of the picture.
  PixelRect Surface() const {
    return {picture.x, picture.y + stripHeight, picture.width, picture.height - stripHeight};
  }
  bool operator==(const PictureFit&) const = default;
};

// The picture, the surface under a strip of gameStripHeight rows (0 in full screen), made as
// large as the space allows and centred. A whole factor is taken where it covers at least 90 %
// of the limiting side; otherwise the picture fills that side.
PictureFit FitPicture(int spaceWidth, int spaceHeight, int gameStripHeight);

// The client area a window opens with on a desktop of this scale (1 for 96 dpi): the picture
// at that scale, or the largest the rule gives inside the space when that is too large.
PixelRect OpeningClientSize(double desktopScale, int spaceWidth, int spaceHeight,
                            int gameStripHeight);

}  // namespace velmira
