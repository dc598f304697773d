#include "platform/sdl/server_picture.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xrender.h>
#include <sys/ipc.h>
#include <sys/shm.h>

namespace velmira {

namespace {

// Beyond six the server's 16.16 step for 1 / scale drifts by more than half a pixel across
// the surface; the game enlarges such a display itself.
constexpr int LargestFactor = 6;

bool refused = false;
int NoteRefusal(Display*, XErrorEvent*) {
  refused = true;
  return 0;
}

}  // namespace

struct ServerPicture::Connection {
  Display* display = nullptr;
  XShmSegmentInfo segment{};
  XImage* image = nullptr;
  bool attached = false;
  Pixmap pixmap = 0;
  GC gc = nullptr;
  Picture source = 0;
  Picture window = 0;
  Window windowId = 0;
  GC windowGc = nullptr;
  int windowWidth = 0;
  int windowHeight = 0;

  Connection() = default;
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() {
    if (window) XRenderFreePicture(display, window);
    if (source) XRenderFreePicture(display, source);
    if (gc) XFreeGC(display, gc);
    if (windowGc) XFreeGC(display, windowGc);
    if (pixmap) XFreePixmap(display, pixmap);
    if (attached) XShmDetach(display, &segment);
    if (display) XSync(display, False);  // the server lets go of the memory first
    if (image) {
      image->data = nullptr;  // the shared memory is not the image's to free
      XDestroyImage(image);
    }
    if (segment.shmaddr) shmdt(segment.shmaddr);
  }
};

std::unique_ptr<ServerPicture> ServerPicture::Create(SDL_Window* sdlWindow,
                                                             const SurfacePlacement& placement) {
  if (placement.scale < 1 || placement.scale > LargestFactor) return nullptr;
  const bool enlarged = placement.scale > 1;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(sdlWindow, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
  Display* display = info.info.x11.display;
  const Window window = info.info.x11.window;
  int eventBase = 0;
  int errorBase = 0;
  if (!XShmQueryExtension(display) ||
      (enlarged && !XRenderQueryExtension(display, &eventBase, &errorBase)))
    return nullptr;
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) return nullptr;
  // The surface's pixels are 0x00RRGGBB words in the processor's order.
  const Visual* visual = attributes.visual;
  if (attributes.depth != 24 || visual->red_mask != 0xFF0000 || visual->green_mask != 0xFF00 ||
      visual->blue_mask != 0xFF)
    return nullptr;
  XRenderPictFormat* windowFormat =
      enlarged ? XRenderFindVisualFormat(display, attributes.visual) : nullptr;
  XRenderPictFormat* pictureFormat =
      enlarged ? XRenderFindStandardFormat(display, PictStandardRGB24) : nullptr;
  if (enlarged && (!windowFormat || !pictureFormat)) return nullptr;

  auto x = std::make_unique<Connection>();
  x->display = display;
  x->windowWidth = attributes.width;
  x->windowHeight = attributes.height;
  x->image = XShmCreateImage(display, attributes.visual, 24, ZPixmap, nullptr, &x->segment,
                             SurfaceWidth, SurfaceHeight);
  constexpr int Pitch = SurfaceWidth * static_cast<int>(sizeof(Pixel));
  const int littleEndian = SDL_BYTEORDER == SDL_LIL_ENDIAN ? LSBFirst : MSBFirst;
  if (!x->image || x->image->bits_per_pixel != 32 || x->image->bytes_per_line != Pitch ||
      x->image->byte_order != littleEndian)
    return nullptr;
  x->segment.shmid = shmget(IPC_PRIVATE, static_cast<std::size_t>(Pitch) * SurfaceHeight,
                            IPC_CREAT | 0600);
  if (x->segment.shmid < 0) return nullptr;
  void* memory = shmat(x->segment.shmid, nullptr, 0);
  if (memory == reinterpret_cast<void*>(-1)) {
    shmctl(x->segment.shmid, IPC_RMID, nullptr);
    return nullptr;
  }
  x->segment.shmaddr = x->image->data = static_cast<char*>(memory);
  x->segment.readOnly = False;

  // A server that cannot reach the memory (another machine's) or refuses a request answers
  // with an error, which by default ends the program.
  XSync(display, False);
  refused = false;
  const auto previous = XSetErrorHandler(NoteRefusal);
  x->attached = XShmAttach(display, &x->segment) != 0;
  x->windowId = window;
  x->windowGc = XCreateGC(display, window, 0, nullptr);  // black foreground
  if (enlarged) {
    x->pixmap = XCreatePixmap(display, window, SurfaceWidth, SurfaceHeight, 24);
    x->gc = XCreateGC(display, x->pixmap, 0, nullptr);
    x->source = XRenderCreatePicture(display, x->pixmap, pictureFormat, 0, nullptr);
    // From the window's pixels back to the picture's; nearest, so each pixel fills its square.
    const XFixed step = XDoubleToFixed(1.0 / placement.scale);
    XTransform toPicture{{{step, 0, 0}, {0, step, 0}, {0, 0, XDoubleToFixed(1)}}};
    XRenderSetPictureTransform(display, x->source, &toPicture);
    XRenderSetPictureFilter(display, x->source, FilterNearest, nullptr, 0);
    x->window = XRenderCreatePicture(display, window, windowFormat, 0, nullptr);
  }
  XSync(display, False);
  // Gone for good once both sides have let go of it.
  shmctl(x->segment.shmid, IPC_RMID, nullptr);
  if (refused || !x->attached) {
    // What the server did make goes again, the attached memory too, whichever request was
    // refused; its refusals of the cleanup (a segment it never attached) are noted only.
    x.reset();
    XSetErrorHandler(previous);
    return nullptr;
  }
  XSetErrorHandler(previous);
  const PixelView pixels{reinterpret_cast<Pixel*>(memory), SurfaceWidth, SurfaceHeight,
                         SurfaceWidth};
  return std::unique_ptr<ServerPicture>(
      new ServerPicture(std::move(x), pixels, placement));
}

ServerPicture::ServerPicture(std::unique_ptr<Connection> connection, PixelView pixels,
                                     const SurfacePlacement& placement)
    : x_(std::move(connection)), pixels_(pixels), placement_(placement) {}

ServerPicture::~ServerPicture() = default;

void ServerPicture::Show(std::span<const PixelRect> areas) {
  const int scale = placement_.scale;
  for (const PixelRect& given : areas) {
    const PixelRect area = Intersection(given, {0, 0, SurfaceWidth, SurfaceHeight});
    if (area.Empty()) continue;
    if (scale == 1) {
      XShmPutImage(x_->display, x_->windowId, x_->windowGc, x_->image, area.x, area.y,
                   placement_.left + area.x, placement_.top + area.y,
                   static_cast<unsigned>(area.width), static_cast<unsigned>(area.height), False);
      continue;
    }
    XShmPutImage(x_->display, x_->pixmap, x_->gc, x_->image, area.x, area.y, area.x, area.y,
                 static_cast<unsigned>(area.width), static_cast<unsigned>(area.height), False);
    XRenderComposite(x_->display, PictOpSrc, x_->source, 0, x_->window, area.x * scale,
                     area.y * scale, 0, 0, placement_.left + area.x * scale,
                     placement_.top + area.y * scale, static_cast<unsigned>(area.width * scale),
                     static_cast<unsigned>(area.height * scale));
  }
  XSync(x_->display, False);
}

void ServerPicture::ShowAll() {
  XFillRectangle(x_->display, x_->windowId, x_->windowGc, 0, 0,
                 static_cast<unsigned>(x_->windowWidth), static_cast<unsigned>(x_->windowHeight));
  const PixelRect whole{0, 0, SurfaceWidth, SurfaceHeight};
  Show({&whole, 1});
}

}  // namespace velmira
