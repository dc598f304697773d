/*
 * Fits the client picture into a space and scales areas of it, with one scaler for the strip and
 * one for the surface. Place must run first, as Parts and Scale rely on the scalers and the strip
 * height it sets. Scale cuts its area with Parts and reports the target pixels clipped to the
 * target.
 */
#include "platform/shared/client_picture.h"

namespace velmira {

void ClientPicture::Place(int spaceWidth, int spaceHeight, int stripHeight, Into into) {
  fit_ = FitPicture(spaceWidth, spaceHeight, stripHeight);
  placement_ = PlacementOf(fit_);
  stripHeight_ = stripHeight;
  PixelRect picture = fit_.picture;
  // Only the scalers' corner moves to (0, 0); placement_, taken from fit_ above, still tells where
  // the picture lies in the space.
  if (into == Into::Picture) picture.x = picture.y = 0;
  stripScaler_.Place(SurfaceWidth, stripHeight,
                     {picture.x, picture.y, picture.width, fit_.stripHeight});
  surfaceScaler_.Place(
      SurfaceWidth, SurfaceHeight,
      {picture.x, picture.y + fit_.stripHeight, picture.width, picture.height - fit_.stripHeight});
}

std::array<ClientPicture::Part, 2> ClientPicture::Parts(const PixelRect& clientArea) const {
  const PixelRect strip = Intersection(clientArea, {0, 0, SurfaceWidth, stripHeight_});
  const PixelRect surface =
      Intersection(clientArea, {0, stripHeight_, SurfaceWidth, SurfaceHeight});
  // surfaceScaler_ counts rows from the surface's top: under a strip of 40 rows, client row 100 is
  // its row 60.
  return {Part{strip, strip.Empty() ? PixelRect{} : stripScaler_.Target(strip)},
          Part{surface, surface.Empty() ? PixelRect{}
                                        : surfaceScaler_.Target(Shifted(surface, -stripHeight_))}};
}

std::array<PixelRect, 2> ClientPicture::Scale(PixelView strip, PixelView surface,
                                              const PixelRect& clientArea, PixelView target) {
  const PixelRect bounds{0, 0, target.width, target.height};
  const std::array<Part, 2> parts = Parts(clientArea);
  if (!parts[0].area.Empty()) stripScaler_.Scale(strip, parts[0].area, target);
  if (!parts[1].area.Empty())
    surfaceScaler_.Scale(surface, Shifted(parts[1].area, -stripHeight_), target);
  return {Intersection(parts[0].shown, bounds), Intersection(parts[1].shown, bounds)};
}

std::array<PixelRect, 2> ClientPicture::Scale(PixelView client, const PixelRect& clientArea,
                                              PixelView target) {
  // Both views share the client's pixels and pitch; nothing is copied.
  return Scale(PixelView{client.pixels, client.width, stripHeight_, client.pitch},
               PixelView{client.Row(stripHeight_), client.width, SurfaceHeight, client.pitch},
               clientArea, target);
}

}  // namespace velmira
