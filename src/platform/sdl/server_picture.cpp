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

// The whole factor the server enlarges by: the placement's, or the next above its size.
int WholeFactor(const SurfacePlacement& placement) {
  return (placement.ShownWidth() + SurfaceWidth - 1) / SurfaceWidth;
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
  Pixmap enlarged = 0;  // between whole factors: the picture by the next whole factor
  Picture enlargedPicture = 0;
  Window windowId = 0;
  GC windowGc = nullptr;
  int windowWidth = 0;
  int windowHeight = 0;

  Connection() = default;
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() {
    if (enlargedPicture) XRenderFreePicture(display, enlargedPicture);
    if (enlarged) XFreePixmap(display, enlarged);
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
                                                     const SurfacePlacement& placement,
                                                     int stripRows) {
  const int factor = WholeFactor(placement);
  if (factor < 1 || factor > LargestFactor || stripRows < 0) return nullptr;
  const bool enlarged = factor > 1;
  const bool between = placement.ShownWidth() != SurfaceWidth * factor;
  // Smoothing would blend the strip's last row into the surface's first.
  if (between && stripRows > 0) return nullptr;
  const int rows = stripRows + SurfaceHeight;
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
                             SurfaceWidth, rows);
  constexpr int Pitch = SurfaceWidth * static_cast<int>(sizeof(Pixel));
  const int littleEndian = SDL_BYTEORDER == SDL_LIL_ENDIAN ? LSBFirst : MSBFirst;
  if (!x->image || x->image->bits_per_pixel != 32 || x->image->bytes_per_line != Pitch ||
      x->image->byte_order != littleEndian)
    return nullptr;
  x->segment.shmid = shmget(IPC_PRIVATE, static_cast<std::size_t>(Pitch) * rows, IPC_CREAT | 0600);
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
    x->pixmap = XCreatePixmap(display, window, SurfaceWidth, static_cast<unsigned>(rows), 24);
    x->gc = XCreateGC(display, x->pixmap, 0, nullptr);
    x->source = XRenderCreatePicture(display, x->pixmap, pictureFormat, 0, nullptr);
    // From the window's pixels back to the picture's; nearest, so each pixel fills its square.
    const XFixed step = XDoubleToFixed(1.0 / factor);
    XTransform toPicture{{{step, 0, 0}, {0, step, 0}, {0, 0, XDoubleToFixed(1)}}};
    XRenderSetPictureTransform(display, x->source, &toPicture);
    XRenderSetPictureFilter(display, x->source, FilterNearest, nullptr, 0);
    x->window = XRenderCreatePicture(display, window, windowFormat, 0, nullptr);
    if (between) {
      // Enlarged by nearest pixels to the next whole factor, then reduced smoothly to the size:
      // every game pixel keeps its width, only the edges between two of them blend.
      x->enlarged = XCreatePixmap(display, window, static_cast<unsigned>(SurfaceWidth * factor),
                                  static_cast<unsigned>(SurfaceHeight * factor), 24);
      x->enlargedPicture = XRenderCreatePicture(display, x->enlarged, pictureFormat, 0, nullptr);
      XTransform toEnlarged{
          {{XDoubleToFixed(static_cast<double>(SurfaceWidth * factor) / placement.ShownWidth()), 0,
            0},
           {0,
            XDoubleToFixed(static_cast<double>(SurfaceHeight * factor) / placement.ShownHeight()),
            0},
           {0, 0, XDoubleToFixed(1)}}};
      XRenderSetPictureTransform(display, x->enlargedPicture, &toEnlarged);
      XRenderSetPictureFilter(display, x->enlargedPicture, FilterBilinear, nullptr, 0);
    }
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
  const PixelView pixels{reinterpret_cast<Pixel*>(memory), SurfaceWidth, rows, SurfaceWidth};
  return std::unique_ptr<ServerPicture>(
      new ServerPicture(std::move(x), pixels, placement, placement.top - stripRows * factor));
}

ServerPicture::ServerPicture(std::unique_ptr<Connection> connection, PixelView pixels,
                             const SurfacePlacement& placement, int top)
    : x_(std::move(connection)), pixels_(pixels), placement_(placement), top_(top) {}

ServerPicture::~ServerPicture() = default;

void ServerPicture::Show(std::span<const PixelRect> areas) {
  const int scale = WholeFactor(placement_);
  for (const PixelRect& given : areas) {
    const PixelRect area = Intersection(given, {0, 0, pixels_.width, pixels_.height});
    if (area.Empty()) continue;
    if (scale == 1) {
      XShmPutImage(x_->display, x_->windowId, x_->windowGc, x_->image, area.x, area.y,
                   placement_.left + area.x, top_ + area.y, static_cast<unsigned>(area.width),
                   static_cast<unsigned>(area.height), False);
      continue;
    }
    XShmPutImage(x_->display, x_->pixmap, x_->gc, x_->image, area.x, area.y, area.x, area.y,
                 static_cast<unsigned>(area.width), static_cast<unsigned>(area.height), False);
    if (!x_->enlargedPicture) {
      XRenderComposite(x_->display, PictOpSrc, x_->source, 0, x_->window, area.x * scale,
                       area.y * scale, 0, 0, placement_.left + area.x * scale,
                       top_ + area.y * scale, static_cast<unsigned>(area.width * scale),
                       static_cast<unsigned>(area.height * scale));
      continue;
    }
    XRenderComposite(x_->display, PictOpSrc, x_->source, 0, x_->enlargedPicture, area.x * scale,
                     area.y * scale, 0, 0, area.x * scale, area.y * scale,
                     static_cast<unsigned>(area.width * scale),
                     static_cast<unsigned>(area.height * scale));
    // The window pixels whose smoothing reads the area, a pixel more on each side.
    const int width = placement_.ShownWidth();
    const int height = placement_.ShownHeight();
    const PixelRect shown = Intersection(
        {area.x * width / SurfaceWidth - 1, area.y * height / SurfaceHeight - 1,
         (area.x + area.width) * width / SurfaceWidth - area.x * width / SurfaceWidth + 3,
         (area.y + area.height) * height / SurfaceHeight - area.y * height / SurfaceHeight + 3},
        {0, 0, width, height});
    XRenderComposite(x_->display, PictOpSrc, x_->enlargedPicture, 0, x_->window, shown.x, shown.y,
                     0, 0, placement_.left + shown.x, placement_.top + shown.y,
                     static_cast<unsigned>(shown.width), static_cast<unsigned>(shown.height));
  }
  XSync(x_->display, False);
}

void ServerPicture::ShowAll() {
  XFillRectangle(x_->display, x_->windowId, x_->windowGc, 0, 0,
                 static_cast<unsigned>(x_->windowWidth), static_cast<unsigned>(x_->windowHeight));
  const PixelRect whole{0, 0, pixels_.width, pixels_.height};
  Show({&whole, 1});
}

}  // namespace velmira
