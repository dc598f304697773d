#pragma once

// On Wayland: the picture (the surface, under the toolbar strip in a window) lives in an
// 800-pixel-wide picture of the game's own, whose changed areas are scaled into shared-memory
// buffers of the window's real pixels (its logical size times the output's scale) and handed
// to the compositor, each game pixel a whole square at a whole scale. SDL is never asked for
// a window surface, which on Wayland it draws through OpenGL.
//
// Goal: the title on Wayland at scale 1 at most 3 x the game's share on X11 at x 1 (through
// SDL's OpenGL path, in software, 11.7 to 13.1 x), at scale 2 at most 1.5 x scale 1 (1.6 to
// 2.5 x), play at most 1.5 x X11's (4.2 to 5.2 x; the quiet ticks postponed, quiet_wait.h).

#include <SDL.h>

#include <memory>
#include <span>
#include <vector>

#include "platform/pixels.h"
#include "platform/shared/client_picture.h"
#include "platform/shared/surface_placement.h"

namespace velmira {

class WaylandPicture {
 public:
  // The picture is stripRows of toolbar above the surface. None where the window is not on
  // Wayland or the compositor offers no shared memory.
  static std::unique_ptr<WaylandPicture> Create(SDL_Window* window, int stripRows);
  ~WaylandPicture();
  WaylandPicture(const WaylandPicture&) = delete;
  WaylandPicture& operator=(const WaylandPicture&) = delete;

  // The picture the game paints, 800 wide, the strip's rows and then the surface's.
  PixelView Pixels() { return PixelView{pixels_.data(), SurfaceWidth, rows_, SurfaceWidth}; }
  // The surface and the strip in the window's logical units, where the pointer is told.
  const SurfacePlacement& Placement() const { return logical_; }
  // Puts these areas of the picture on the screen, and any that could not go out before.
  void Show(std::span<const PixelRect> areas);
  // The whole picture again.
  void ShowAll();

 private:
  struct Connection;
  struct Buffer;
  WaylandPicture(std::unique_ptr<Connection> connection, SDL_Window* window, int stripRows,
                 int width, int height, int scale);
  // Takes in the compositor's releases; waits up to timeoutMs for one when none is free.
  void TakeReleases(int timeoutMs);
  Buffer* FreeBuffer();

  std::unique_ptr<Connection> wl_;
  SDL_Window* window_;
  int rows_;
  int width_;  // the window's pixels
  int height_;
  int scale_;
  std::vector<Pixel> pixels_;
  ClientPicture picture_;  // placed in the window's pixels
  SurfacePlacement logical_;
  std::vector<PixelRect> unsent_;  // picture areas not yet committed to the compositor
  bool wholeUnsent_ = true;        // the buffer's black around the picture too
};

}  // namespace velmira
