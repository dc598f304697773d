#pragma once

// Full screen on a display at least twice the surface's size, enlarged by the X server: the
// surface lives in a shared-memory image that the server copies into a pixmap of its own and
// composites into the window through RENDER with a whole-factor nearest-pixel transform.
//
// Goal: full screen on a 3840 x 2160 display at most 1.5 x the window's processor time.
// Enlarging in the game cost 1.6 to 1.7 x: each changed area becomes scale x scale times the
// pixels, written into a window image of 33 MB whose rows the processor meets cold every
// tick. The server enlarges where the display can do it best, on the graphics card where
// there is one.

#include <SDL.h>

#include <memory>
#include <span>

#include "platform/pixels.h"
#include "platform/shared/surface_placement.h"

namespace velmira {

class ServerEnlargement {
 public:
  // None where the window is not on an X server, the server lacks shared memory or RENDER,
  // or its pixels are not the surface's.
  static std::unique_ptr<ServerEnlargement> Create(SDL_Window* window,
                                                   const SurfacePlacement& placement);
  ~ServerEnlargement();
  ServerEnlargement(const ServerEnlargement&) = delete;
  ServerEnlargement& operator=(const ServerEnlargement&) = delete;

  // The 800 x 600 picture the server reads.
  PixelView Pixels() const { return pixels_; }
  // Puts these areas of the picture on the screen, enlarged; returns once the server has read
  // them, so the picture may be painted again.
  void Show(std::span<const PixelRect> areas);
  // The whole window again: the black around the picture and the picture.
  void ShowAll();

 private:
  struct Connection;
  ServerEnlargement(std::unique_ptr<Connection> connection, PixelView pixels,
                    const SurfacePlacement& placement);

  std::unique_ptr<Connection> x_;
  PixelView pixels_;
  SurfacePlacement placement_;
};

}  // namespace velmira
