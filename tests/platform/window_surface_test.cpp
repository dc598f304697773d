/*
 * Draws patterns of known colours into a window surface and reads the window's own pixels back, so
 * that each check is on what a player would see. The fixture builds a real window with a surface
 * on it and gives the surface two painters, one for the strip and one for a hint over it. A test
 * calls Initialize, fills BackSurface, calls Present or PresentChanged, and compares single pixels
 * through Shown. Several tests go through Finalize and a second Initialize without painting again,
 * so presented frames have to be kept.
 */
#include "platform/sdl/window_surface.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/sdl_window.h"

namespace velmira {
namespace {

// No frame can be mistaken for these: the tests use frame numbers 1 to 5 as the blue part of
// Pattern, where these colours have 192 and 225.
constexpr Pixel StripColour = PackRgb(192, 220, 192);
constexpr Pixel HintColour = PackRgb(255, 255, 225);

void Fill(PixelView view, Pixel colour) {
  for (int y = 0; y < view.height; ++y) std::fill_n(view.Row(y), view.width, colour);
}

// A frame whose every pixel tells where it is and which frame it belongs to.
Pixel Pattern(int x, int y, int frame) {
  // Eight bits hold a coordinate only up to 255, so x 799 is stored as 31 and pixels 256 apart
  // look alike; a shift by less than that shows.
  return PackRgb(x & 0xFF, y & 0xFF, frame);
}

void PaintFrame(WindowSurface& surface, int frame) {
  const PixelView back = surface.BackSurface();
  for (int y = 0; y < back.height; ++y) {
    for (int x = 0; x < back.width; ++x) back.Row(y)[x] = Pattern(x, y, frame);
  }
}

class WindowSurfaceTest : public testing::Test {
 protected:
  WindowSurfaceTest()
      : window("Velmira", SurfaceWidth, ToolbarHeight + SurfaceHeight), surface(window) {
    surface.SetPainters([](PixelView strip) { Fill(strip, StripColour); },
                        [this](PixelView client) {
                          // Covers window columns 10 to 59 and rows 20 to 39. The rows of this
                          // smaller view are 50 wide but lie client.pitch apart, as they are part
                          // of the client's memory.
                          if (hint)
                            Fill(PixelView{client.Row(20) + 10, 50, 20, client.pitch}, HintColour);
                        });
  }

  // What the window shows at a window pixel.
  Pixel Shown(int x, int y) {
    // Asked for at each call, because SDL makes the old surface invalid when the window is
    // resized. The pitch is in bytes, hence the division by 4, and the mask drops the top byte,
    // which carries no colour.
    SDL_Surface* pixels = SDL_GetWindowSurface(window.Handle());
    return static_cast<const Pixel*>(pixels->pixels)[y * pixels->pitch / 4 + x] & 0xFFFFFF;
  }
  void ExpectFrameAt(int left, int top, int frame) {
    for (auto [x, y] : {std::pair{0, 0}, {799, 0}, {0, 599}, {799, 599}, {400, 300}, {35, 5}})
      EXPECT_EQ(Shown(left + x, top + y), Pattern(x, y, frame)) << x << ", " << y;
  }

  bool hint = false;
  // Must stand before surface, which is built from it and has to be destroyed first.
  SdlMainWindow window;
  WindowSurface surface;
};

TEST_F(WindowSurfaceTest, WindowShowsTheToolbarAboveThePresentedFrame) {
  EXPECT_FALSE(surface.CanDraw());
  surface.ToolbarChanged();
  ASSERT_TRUE(surface.Initialize(false));
  EXPECT_EQ(Shown(0, 0), StripColour);
  EXPECT_EQ(Shown(799, 28), StripColour);
  PaintFrame(surface, 1);
  surface.Present();
  ExpectFrameAt(0, ToolbarHeight, 1);
  PaintFrame(surface, 2);
  surface.Present();
  ExpectFrameAt(0, ToolbarHeight, 2);
  EXPECT_EQ(Shown(400, 28), StripColour);
}

TEST_F(WindowSurfaceTest, HintStaysOnTopOfNewFramesAndLeavesThemWhole) {
  ASSERT_TRUE(surface.Initialize(false));
  PaintFrame(surface, 1);
  surface.Present();
  hint = true;
  surface.ToolbarChanged();
  EXPECT_EQ(Shown(10, 20), HintColour);
  EXPECT_EQ(Shown(59, 39), HintColour);  // reaches below the strip
  PaintFrame(surface, 2);
  surface.Present();
  EXPECT_EQ(Shown(59, 39), HintColour);
  // One column right of the hint: window row 39 is frame row 10 under a strip of 29 rows.
  EXPECT_EQ(Shown(60, 39), Pattern(60, 39 - ToolbarHeight, 2));
  hint = false;
  surface.ToolbarChanged();
  EXPECT_EQ(Shown(10, 20), StripColour);
  // No frame was presented since the hint went, so this pixel can only come from a kept copy of
  // frame 2.
  EXPECT_EQ(Shown(59, 39), Pattern(59, 39 - ToolbarHeight, 2));
}

TEST_F(WindowSurfaceTest, FullScreenShowsTheLastFrameCentredAtOnce) {
  ASSERT_TRUE(surface.Initialize(false));
  PaintFrame(surface, 3);
  surface.Present();
  surface.Finalize();
  EXPECT_FALSE(surface.CanDraw());
  window.ShowToolbar(false);
  ASSERT_TRUE(surface.Initialize(true));
  ASSERT_TRUE(window.FullScreen());
  int width = 0, height = 0;
  SDL_GetWindowSize(window.Handle(), &width, &height);
  const SurfacePlacement centred = CentredPlacement(width, height);
  EXPECT_EQ(surface.Placement(), centred);
  ExpectFrameAt(centred.left, centred.top, 3);  // no new frame was painted
  // On a screen exactly as wide as the picture there is no margin to look at.
  if (centred.left > 0) {
    EXPECT_EQ(Shown(centred.left - 1, centred.top), 0u);
  }
  PaintFrame(surface, 4);
  surface.Present();
  ExpectFrameAt(centred.left, centred.top, 4);

  surface.Finalize();
  window.SetBorder(true);
  window.ShowToolbar(true);
  ASSERT_TRUE(surface.Initialize(false));
  EXPECT_FALSE(window.FullScreen());
  EXPECT_EQ(Shown(5, 5), StripColour);
  ExpectFrameAt(0, ToolbarHeight, 4);
}

// Paints frame `frame` only inside one area of the back surface.
void PaintArea(WindowSurface& surface, const PixelRect& area, int frame) {
  const PixelView back = surface.BackSurface();
  for (int y = area.y; y < area.y + area.height; ++y)
    for (int x = area.x; x < area.x + area.width; ++x) back.Row(y)[x] = Pattern(x, y, frame);
}

TEST_F(WindowSurfaceTest, PresentChangedShowsTheNamedAreasAndKeepsThemForLater) {
  ASSERT_TRUE(surface.Initialize(false));
  PaintFrame(surface, 1);
  surface.Present();
  // The first area ends at column 39, row 59 and the second at column 699, row 549, so 699, 549 is
  // a corner pixel, while 400, 100 lies in neither and stays frame 1.
  const std::vector<PixelRect> areas{{10, 20, 30, 40}, {500, 300, 200, 250}};
  for (const PixelRect& area : areas) PaintArea(surface, area, 2);
  surface.PresentChanged(areas);
  EXPECT_EQ(Shown(15, ToolbarHeight + 25), Pattern(15, 25, 2));
  EXPECT_EQ(Shown(699, ToolbarHeight + 549), Pattern(699, 549, 2));
  EXPECT_EQ(Shown(400, ToolbarHeight + 100), Pattern(400, 100, 1));
  surface.PresentChanged({});
  EXPECT_EQ(Shown(15, ToolbarHeight + 25), Pattern(15, 25, 2)) << "nothing named, nothing new";

  // The window is made again: what it shows comes from the frames as presented.
  surface.Finalize();
  window.ShowToolbar(false);
  ASSERT_TRUE(surface.Initialize(true));
  const SurfacePlacement centred = surface.Placement();
  EXPECT_EQ(Shown(centred.left + 15, centred.top + 25), Pattern(15, 25, 2));
  EXPECT_EQ(Shown(centred.left + 400, centred.top + 100), Pattern(400, 100, 1));
}

TEST_F(WindowSurfaceTest, HintStaysOverAreasPaintedUnderIt) {
  ASSERT_TRUE(surface.Initialize(false));
  PaintFrame(surface, 1);
  surface.Present();
  hint = true;
  surface.ToolbarChanged();
  const PixelRect under{0, 0, 100, 30};  // the hint reaches 11 rows below the strip
  PaintArea(surface, under, 2);
  surface.PresentChanged({&under, 1});
  EXPECT_EQ(Shown(59, 39), HintColour);
  EXPECT_EQ(Shown(70, ToolbarHeight + 5), Pattern(70, 5, 2));
  hint = false;
  surface.ToolbarChanged();
  EXPECT_EQ(Shown(59, 39), Pattern(59, 39 - ToolbarHeight, 2)) << "the frame under the hint";
}

TEST_F(WindowSurfaceTest, NothingIsDrawnWhileFinalized) {
  ASSERT_TRUE(surface.Initialize(false));
  PaintFrame(surface, 5);
  surface.Present();
  surface.Finalize();
  EXPECT_FALSE(surface.CanDraw());
  surface.Present();
  ASSERT_TRUE(surface.Initialize(false));
  ExpectFrameAt(0, ToolbarHeight, 5);
}

// A resized window shows the picture as large as it fits: doubled, every game pixel a 2 x 2
// square, or filling the window between whole factors; a later frame follows at that size.
TEST_F(WindowSurfaceTest, ResizedWindowIsFilledByThePicture) {
  ASSERT_TRUE(surface.Initialize(false));
  PaintFrame(surface, 1);
  surface.Present();

  // Twice 800 by 629, the 629 being 29 strip rows and 600 picture rows; the strip takes 58 rows
  // and the picture starts below them.
  SDL_SetWindowSize(window.Handle(), 1600, 1258);
  surface.Resized();
  EXPECT_EQ(Shown(0, 0), StripColour);
  EXPECT_EQ(Shown(1599, 57), StripColour);
  for (auto [x, y] : {std::pair{0, 0}, {799, 599}, {400, 300}, {35, 5}})
    for (auto [dx, dy] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}})
      EXPECT_EQ(Shown(2 * x + dx, 58 + 2 * y + dy), Pattern(x, y, 1)) << x << ", " << y;

  // A factor of 1.25: 29 strip rows become 36.25, taken as 36, and the 750 rows left are 600 times
  // 1.25.
  SDL_SetWindowSize(window.Handle(), 1000, 786);
  surface.Resized();
  PaintFrame(surface, 2);
  surface.Present();
  EXPECT_EQ(Shown(0, 0), StripColour);
  EXPECT_EQ(Shown(999, 35), StripColour);
  // 1.25 x: picture pixel 4 lies wholly under window pixels 5 to 6.
  EXPECT_EQ(Shown(5, 36 + 5), Pattern(4, 4, 2));
  EXPECT_EQ(Shown(999, 785), Pattern(799, 599, 2));
  // The way back from window to picture: 999 / 1.25 is 799.2 and (785 - 36) / 1.25 is 599.2, both
  // cut to whole pixels.
  const auto spot = LocatePointer(surface.Placement(), surface.StripHeight(), 999, 785);
  EXPECT_EQ(spot.area, PointerSpot::Area::Surface);
  EXPECT_EQ(spot.x, 799);
  EXPECT_EQ(spot.y, 599);
}

}  // namespace
}  // namespace velmira
