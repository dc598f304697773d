#pragma once

// On Wayland: the picture (the surface, under the toolbar strip in a window) lives in an
// 800-pixel-wide picture of the game's own, whose changed areas are scaled into shared-memory
// buffers of the window's real pixels and handed to the compositor. Where the compositor tells
// a fractional scale (wp_fractional_scale_v1) the buffers are round(logical size x scale)
// device pixels, shown through the game's viewport at the window's logical size; elsewhere
// they are the logical size times the output's whole scale, as SDL sees it. The picture is
// fitted into them by the rule every platform shares (picture_fit.h). SDL is never asked for
// a window surface, which on Wayland it draws through OpenGL.
//
// Goal: the title on Wayland at scale 1 at most 3 x the game's share on X11 at x 1 (through
// SDL's OpenGL path, in software, 11.7 to 13.1 x), at scale 2 at most 1.5 x scale 1 (1.6 to
// 2.5 x), play at most 1.5 x X11's (4.2 to 5.2 x; the quiet ticks postponed, quiet_wait.h).

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/pixels.h"
#include "platform/shared/client_picture.h"
#include "platform/shared/surface_placement.h"

struct wl_display;
struct wl_event_queue;
struct wl_registry;
struct wl_shm;
struct wl_surface;
struct wp_viewporter;
struct wp_viewport;
struct wp_fractional_scale_manager_v1;
struct wp_fractional_scale_v1;

namespace velmira {

// The window's own objects on SDL's connection, bound once for the window's life: the
// registry, shared memory, and where the compositor tells fractional scales, the surface's
// viewport and its preferred scale. Their events come on a queue of ours.
class WaylandLink {
 public:
  // None where the window is not on Wayland or the compositor offers no shared memory.
  static std::unique_ptr<WaylandLink> Create(SDL_Window* window);
  ~WaylandLink();
  WaylandLink(const WaylandLink&) = delete;
  WaylandLink& operator=(const WaylandLink&) = delete;

  // The compositor tells fractional scales and takes viewports. A surface may have one
  // viewport only: SDL makes its own for a window that allows high DPI on a fractional
  // output, so such a window is made without, and its scale is the link's.
  bool Fractional() const { return viewporter_ != nullptr && scaleManager_ != nullptr; }
  // The window (made again) whose surface the viewport and the preferred scale are for; only
  // where Fractional.
  void Follow(SDL_Window* window);
  // The preferred scale in 120ths; 120 until the compositor tells one.
  int Scale120() const { return scale120_; }
  // Takes in what came on the queue; true when the preferred scale changed since last asked.
  bool TakeScaleChange();

 private:
  friend class WaylandPicture;
  WaylandLink() = default;
  static void Global(void* data, wl_registry* registry, std::uint32_t name,
                     const char* interface, std::uint32_t version);
  static void PreferredScale(void* data, wp_fractional_scale_v1*, std::uint32_t scale);

  wl_display* display_ = nullptr;
  wl_event_queue* queue_ = nullptr;
  wl_display* wrapper_ = nullptr;  // the display's requests, their answers on our queue
  wl_registry* registry_ = nullptr;
  wl_shm* shm_ = nullptr;
  wp_viewporter* viewporter_ = nullptr;
  wp_fractional_scale_manager_v1* scaleManager_ = nullptr;
  wl_surface* surface_ = nullptr;
  wp_viewport* viewport_ = nullptr;
  wp_fractional_scale_v1* scale_ = nullptr;
  int scale120_ = 120;
  bool scaleChanged_ = false;
};

class WaylandPicture {
 public:
  // The picture is stripRows of toolbar above the surface, shown through the window's link.
  // None where the window has no size yet or no buffers can be made.
  static std::unique_ptr<WaylandPicture> Create(SDL_Window* window, WaylandLink& link,
                                                int stripRows);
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
                 int width, int height, int bufferScale, int scale120);
  // Takes in the compositor's releases; waits up to timeoutMs for one when none is free.
  void TakeReleases(int timeoutMs);
  Buffer* FreeBuffer();

  std::unique_ptr<Connection> wl_;
  SDL_Window* window_;
  int rows_;
  int width_;  // the buffers' pixels
  int height_;
  int scale_;  // the buffers' scale: 1 where a viewport shows them
  int logicalWidth_ = 0;  // the viewport's destination; 0 where the game has no viewport
  int logicalHeight_ = 0;
  std::vector<Pixel> pixels_;
  ClientPicture picture_;  // placed in the window's pixels
  SurfacePlacement logical_;
  std::vector<PixelRect> unsent_;  // picture areas not yet committed to the compositor
  bool wholeUnsent_ = true;        // the buffer's black around the picture too
};

}  // namespace velmira
