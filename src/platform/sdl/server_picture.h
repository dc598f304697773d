#pragma once

// Full screen on X: the surface lives in an 800 x 600 shared-memory image of its own, which
// the X server puts in the middle of the screen, or copies into a pixmap and enlarges into
// the window through RENDER: by a whole factor with a nearest-pixel transform, or between
// whole factors by nearest pixels to the next whole factor and then smoothly down to the size.
//
// Goal: full screen at most 1.5 x the window's processor time on a 3840 x 2160 display and
// 1.1 x on a 1920 x 1080 one. Enlarging in the game cost 1.6 to 1.7 x: each changed area
// becomes scale x scale times the pixels, written into a window image of 33 MB whose rows
// the processor meets cold every tick; the server enlarges where the display can do it
// best, on the graphics card where there is one. Unenlarged, the small image keeps the
// game's painting as compact as in the window.

#include <SDL.h>

#include <memory>
#include <span>

#include "platform/pixels.h"
#include "platform/shared/surface_placement.h"

namespace velmira {

class ServerPicture {
 public:
  // None where the window is not on an X server, the server lacks shared memory (or RENDER
  // for a factor above 1), or its pixels are not the surface's.
  static std::unique_ptr<ServerPicture> Create(SDL_Window* window,
                                                   const SurfacePlacement& placement);
  ~ServerPicture();
  ServerPicture(const ServerPicture&) = delete;
  ServerPicture& operator=(const ServerPicture&) = delete;

  // The 800 x 600 picture the server reads.
  PixelView Pixels() const { return pixels_; }
  // Puts these areas of the picture on the screen, enlarged by the placement's factor;
  // returns once the server has read them, so the picture may be painted again.
  void Show(std::span<const PixelRect> areas);
  // The whole window again: the black around the picture and the picture.
  void ShowAll();

 private:
  struct Connection;
  ServerPicture(std::unique_ptr<Connection> connection, PixelView pixels,
                    const SurfacePlacement& placement);

  std::unique_ptr<Connection> x_;
  PixelView pixels_;
  SurfacePlacement placement_;
};

}  // namespace velmira
