#pragma once

// On X, full screen and a window enlarged by a whole factor: the picture (the surface, under
// the toolbar strip in a window) lives in an 800-pixel-wide shared-memory image of its own,
// which the X server puts in its place, or copies into a pixmap and enlarges into the window
// through RENDER: by a whole factor with a nearest-pixel transform, or, in full screen
// between whole factors, by nearest pixels to the next whole factor and then smoothly down
// to the size.
//
// Goal: full screen at most 1.5 x the window's processor time on a 3840 x 2160 display and
// 1.1 x on a 1920 x 1080 one, and the title in a window at x 2 at most 1.5 x the window at
// x 1. Enlarging in the game cost 1.6 to 1.7 x in full screen and 1.5 x in the window: each
// changed area becomes scale x scale times the pixels, written into a window image of 8 to
// 33 MB whose rows the processor meets cold every tick; the server enlarges where the
// display can do it best, on the graphics card where there is one. Unenlarged, the small
// image keeps the game's painting as compact as in the window.

#include <SDL.h>

#include <memory>
#include <span>

#include "platform/pixels.h"
#include "platform/shared/surface_placement.h"

namespace velmira {

class ServerPicture {
 public:
  // The picture is stripRows of toolbar above the surface, which the placement puts in the
  // window; a strip is carried only by a whole factor. None where the window is not on an X
  // server, the server lacks shared memory (or RENDER for a factor above 1), or its pixels
  // are not the surface's.
  static std::unique_ptr<ServerPicture> Create(SDL_Window* window,
                                               const SurfacePlacement& placement,
                                               int stripRows = 0);
  ~ServerPicture();
  ServerPicture(const ServerPicture&) = delete;
  ServerPicture& operator=(const ServerPicture&) = delete;

  // The picture the server reads, 800 wide, the strip's rows and then the surface's.
  PixelView Pixels() const { return pixels_; }
  // Puts these areas of the picture on the screen, enlarged by the placement's factor;
  // returns once the server has read them, so the picture may be painted again.
  void Show(std::span<const PixelRect> areas);
  // The whole window again: the black around the picture and the picture.
  void ShowAll();

 private:
  struct Connection;
  ServerPicture(std::unique_ptr<Connection> connection, PixelView pixels,
                const SurfacePlacement& placement, int top);

  std::unique_ptr<Connection> x_;
  PixelView pixels_;
  SurfacePlacement placement_;
  int top_ = 0;  // the picture's first row in the window
};

}  // namespace velmira
