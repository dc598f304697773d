#pragma once

// The client picture, the toolbar strip's rows above the 800 x 600 surface's, fitted into a
// space (picture_fit.h) and scaled into pixels area by area, the same on every platform. The
// strip and the surface are scaled each on its own, so no row blends the two.

#include <array>

#include "platform/pixels.h"
#include "platform/shared/picture_fit.h"
#include "platform/shared/picture_scaler.h"
#include "platform/shared/surface_placement.h"

namespace velmira {

class ClientPicture {
 public:
  // What the scaled pixels go into: the whole space, or the fitted picture alone, its top-left
  // corner at the view's.
  enum class Into { Space, Picture };

  // Fits the picture, with a strip of stripHeight game rows (0 for none), into a space.
  void Place(int spaceWidth, int spaceHeight, int stripHeight, Into into);
  const PictureFit& Fit() const { return fit_; }
  // The surface and the strip in the space's pixels.
  const SurfacePlacement& Placement() const { return placement_; }

  // An area of the client picture cut at the strip's edge: the strip's part first, each in
  // client pixels, with the target pixels that show it (not cut at the target's edges).
  struct Part {
    PixelRect area;
    PixelRect shown;
  };
  std::array<Part, 2> Parts(const PixelRect& clientArea) const;
  // Puts an area of the client picture, from the strip's pixels and the surface's, into the
  // target; gives the target pixels each part made there, the strip's first.
  std::array<PixelRect, 2> Scale(PixelView strip, PixelView surface, const PixelRect& clientArea,
                                 PixelView target);
  // The same from one picture that holds the strip's rows above the surface's.
  std::array<PixelRect, 2> Scale(PixelView client, const PixelRect& clientArea, PixelView target);

 private:
  PictureFit fit_;
  SurfacePlacement placement_;
  int stripHeight_ = 0;
  PictureScaler stripScaler_;
  PictureScaler surfaceScaler_;
};

}  // namespace velmira
