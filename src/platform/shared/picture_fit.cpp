#include "platform/shared/picture_fit.h"

#include <algorithm>
#include <cmath>

namespace velmira {

namespace {

// Below this share of the limiting side a whole factor leaves too wide a black border.
constexpr double WholeFactorShare = 0.9;

}  // namespace

PictureFit FitPicture(int spaceWidth, int spaceHeight, int gameStripHeight) {
  PictureFit fit;
  if (spaceWidth <= 0 || spaceHeight <= 0) return fit;  // a minimised window shows nothing
  const int pictureHeight = SurfaceHeight + gameStripHeight;
  const double fill = std::min(static_cast<double>(spaceWidth) / SurfaceWidth,
                               static_cast<double>(spaceHeight) / pictureHeight);
  const int whole = static_cast<int>(std::floor(fill));
  int width = 0;
  int height = 0;
  if (whole >= 1 && whole >= WholeFactorShare * fill) {
    fit.factor = whole;
    width = SurfaceWidth * whole;
    height = pictureHeight * whole;
    fit.stripHeight = gameStripHeight * whole;
  } else {
    fit.filter = fill > 1 ? PictureFilter::Sharp : PictureFilter::Reduce;
    fit.factor = 0;
    width = std::clamp(static_cast<int>(std::lround(SurfaceWidth * fill)), 1, spaceWidth);
    height = std::clamp(static_cast<int>(std::lround(pictureHeight * fill)), 1, spaceHeight);
    // The strip and the surface are scaled each on its own, so no row blends the two.
    fit.stripHeight = static_cast<int>(std::lround(gameStripHeight * fill));
  }
  fit.picture = {(spaceWidth - width) / 2, (spaceHeight - height) / 2, width, height};
  return fit;
}

PixelRect OpeningClientSize(double desktopScale, int spaceWidth, int spaceHeight,
                            int gameStripHeight) {
  const double scale = desktopScale > 0 ? desktopScale : 1;
  const int width = static_cast<int>(std::lround(SurfaceWidth * scale));
  const int height = static_cast<int>(std::lround((SurfaceHeight + gameStripHeight) * scale));
  if (width <= spaceWidth && height <= spaceHeight) return {0, 0, width, height};
  const PictureFit fit = FitPicture(spaceWidth, spaceHeight, gameStripHeight);
  return {0, 0, fit.picture.width, fit.picture.height};
}

}  // namespace velmira
