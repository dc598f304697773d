// ServerPicture in a private X server (run under xvfb-run): what it leaves in the server, and
// where it puts a window's strip. Every shared-memory segment the server still holds stays in
// the system, so each failed try at full screen would cost the picture's size for as long as
// the server runs.

#include <gtest/gtest.h>

// After GoogleTest, whose names Xlib's macros (None, Bool) would otherwise replace.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xrender.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/sdl/server_picture.h"

namespace {

bool refusePictures = false;
bool refuseAttach = false;

}  // namespace

// Linked with --wrap. While refusePictures is set, the server is asked for a picture of no
// drawable and refuses it, after the shared memory was attached; while refuseAttach is set,
// it is asked to attach a segment that does not exist.
extern "C" Picture __real_XRenderCreatePicture(Display*, Drawable, const XRenderPictFormat*,
                                               unsigned long, const XRenderPictureAttributes*);
extern "C" Picture __wrap_XRenderCreatePicture(Display* display, Drawable drawable,
                                               const XRenderPictFormat* format,
                                               unsigned long valueMask,
                                               const XRenderPictureAttributes* attributes) {
  return __real_XRenderCreatePicture(display, refusePictures ? None : drawable, format, valueMask,
                                     attributes);
}
extern "C" Bool __real_XShmAttach(Display*, XShmSegmentInfo*);
extern "C" Bool __wrap_XShmAttach(Display* display, XShmSegmentInfo* segment) {
  const int id = segment->shmid;
  if (refuseAttach) segment->shmid = -1;
  const Bool sent = __real_XShmAttach(display, segment);
  segment->shmid = id;
  return sent;
}

namespace velmira {
namespace {

// Segments of the picture's size that this process made and someone still holds.
int PictureSegments() {
  std::ifstream list("/proc/sysvipc/shm");
  std::string line;
  std::getline(list, line);  // the column names
  int count = 0;
  while (std::getline(list, line)) {
    std::istringstream fields(line);
    long key = 0, id = 0, size = 0, creator = 0;
    std::string permissions;
    fields >> key >> id >> permissions >> size >> creator;
    if (creator == getpid() && size == SurfaceWidth * SurfaceHeight * 4) ++count;
  }
  return count;
}

class ServerPictureTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window_ = SDL_CreateWindow("server picture", 0, 0, 1600, 1200, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
  }
  void TearDown() override {
    refusePictures = refuseAttach = false;
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  SDL_Window* window_ = nullptr;
};

TEST_F(ServerPictureTest, APictureMadeAndGoneLeavesNoMemoryInTheServer) {
  const int before = PictureSegments();
  auto picture = ServerPicture::Create(window_, {0, 0, 2});
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(PictureSegments(), before + 1);
  picture.reset();
  EXPECT_EQ(PictureSegments(), before);
}

TEST_F(ServerPictureTest, ARenderRequestRefusedLeavesNoMemoryInTheServer) {
  const int before = PictureSegments();
  refusePictures = true;
  for (int tries = 0; tries < 3; ++tries)
    EXPECT_EQ(ServerPicture::Create(window_, {0, 0, 2}), nullptr);
  EXPECT_EQ(PictureSegments(), before);
}

// The server's refusal to let go of a segment it never took is noted, not fatal.
TEST_F(ServerPictureTest, AnAttachRefusedIsUndoneQuietly) {
  const int before = PictureSegments();
  refuseAttach = true;
  EXPECT_EQ(ServerPicture::Create(window_, {0, 0, 2}), nullptr);
  EXPECT_EQ(PictureSegments(), before);
  refuseAttach = false;
  EXPECT_NE(ServerPicture::Create(window_, {0, 0, 1}), nullptr);
}

// The strip lies just above the surface, each enlarged by the same whole factor, so the
// window's toolbar and hint show where the pointer finds them.
TEST_F(ServerPictureTest, AWindowPictureCarriesItsStripAboveTheSurface) {
  constexpr Pixel Strip = 0x00FF00, Surface = 0x0000FF, Dot = 0xFFFF00;
  SDL_ShowWindow(window_);
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  ASSERT_TRUE(SDL_GetWindowWMInfo(window_, &info));
  Display* display = info.info.x11.display;
  auto picture = ServerPicture::Create(window_, {0, 2 * ToolbarHeight, 2}, ToolbarHeight);
  ASSERT_NE(picture, nullptr);
  const PixelView pixels = picture->Pixels();
  ASSERT_EQ(pixels.height, ToolbarHeight + SurfaceHeight);
  for (int y = 0; y < pixels.height; ++y)
    std::fill_n(pixels.Row(y), pixels.width, y < ToolbarHeight ? Strip : Surface);
  pixels.Row(ToolbarHeight)[5] = Dot;
  picture->ShowAll();
  const auto at = [&](int x, int y) {
    XImage* image = XGetImage(display, info.info.x11.window, x, y, 1, 1, AllPlanes, ZPixmap);
    const Pixel pixel = static_cast<Pixel>(XGetPixel(image, 0, 0)) & 0xFFFFFF;
    XDestroyImage(image);
    return pixel;
  };
  const int seam = 2 * ToolbarHeight;
  EXPECT_EQ(at(0, seam - 1), Strip);
  EXPECT_EQ(at(0, seam), Surface);
  for (const auto& [x, y] : {std::pair{10, seam}, {11, seam}, {10, seam + 1}, {11, seam + 1}})
    EXPECT_EQ(at(x, y), Dot) << x << ", " << y;
  EXPECT_EQ(at(12, seam), Surface);
  EXPECT_EQ(at(10, seam + 2), Surface);
  // Smoothing between whole factors would blend the two.
  picture.reset();
  EXPECT_EQ(ServerPicture::Create(window_, {0, 0, 1, 1000, 750}, ToolbarHeight), nullptr);
}

}  // namespace
}  // namespace velmira
