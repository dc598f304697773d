#include "platform/shared/client_picture.h"

#include <gtest/gtest.h>

#include <vector>

namespace velmira {
namespace {

using Into = ClientPicture::Into;

struct Pixels {
  int width;
  int height;
  std::vector<Pixel> pixels;

  Pixels(int w, int h, Pixel fill = 0)
      : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, fill) {}
  PixelView View() { return {pixels.data(), width, height, width}; }
  PixelView Rows(int top, int count) { return {View().Row(top), width, count, width}; }
};

// The client picture, the strip's rows above the surface's, each pixel different from its
// neighbours so that any misplaced or blended pixel shows.
Pixels Noise(int stripHeight, unsigned seed) {
  Pixels client(SurfaceWidth, stripHeight + SurfaceHeight);
  for (Pixel& p : client.pixels) {
    seed = seed * 1103515245u + 12345u;
    p = (seed >> 8) & 0xFFFFFF;
  }
  return client;
}

// The target the surfaces scale into: the whole space, or the picture alone.
Pixels TargetFor(const ClientPicture& picture, int spaceWidth, int spaceHeight, Into into,
                 Pixel fill) {
  const PixelRect& shown = picture.Fit().picture;
  return into == Into::Space ? Pixels(spaceWidth, spaceHeight, fill)
                             : Pixels(shown.width, shown.height, fill);
}

// What each of the three surfaces did on its own before: a scaler for the strip and one for
// the surface, placed at the picture's place in the space or at the corner of a picture of
// its own, every area cut at the strip's edge.
std::vector<PixelRect> EachSurfaceAlone(Pixels& client, int spaceWidth, int spaceHeight,
                                        int stripHeight, Into into, const PixelRect& area,
                                        PixelView target) {
  const PictureFit fit = FitPicture(spaceWidth, spaceHeight, stripHeight);
  PixelRect shown = fit.picture;
  if (into == Into::Picture) shown.x = shown.y = 0;
  PictureScaler strip;
  PictureScaler surface;
  strip.Place(SurfaceWidth, stripHeight, {shown.x, shown.y, shown.width, fit.stripHeight});
  surface.Place(SurfaceWidth, SurfaceHeight,
                {shown.x, shown.y + fit.stripHeight, shown.width, shown.height - fit.stripHeight});
  const PixelRect bounds{0, 0, target.width, target.height};
  std::vector<PixelRect> made;
  const PixelRect stripPart = Intersection(area, {0, 0, SurfaceWidth, stripHeight});
  if (!stripPart.Empty()) {
    strip.Scale(client.Rows(0, stripHeight), stripPart, target);
    made.push_back(Intersection(strip.Target(stripPart), bounds));
  }
  const PixelRect surfacePart =
      Shifted(Intersection(area, {0, stripHeight, SurfaceWidth, SurfaceHeight}), -stripHeight);
  if (!surfacePart.Empty()) {
    surface.Scale(client.Rows(stripHeight, SurfaceHeight), surfacePart, target);
    made.push_back(Intersection(surface.Target(surfacePart), bounds));
  }
  return made;
}

struct Case {
  int spaceWidth;
  int spaceHeight;
  int stripHeight;
  PixelRect area;  // in the client picture
};

const Case Cases[] = {
    {800, 629, ToolbarHeight, {0, 0, 800, 629}},     // x 1, the whole picture
    {1600, 1258, ToolbarHeight, {10, 20, 300, 40}},  // x 2, across the strip's edge
    {1000, 786, ToolbarHeight, {0, 0, 800, 629}},    // between whole factors
    {1366, 768, ToolbarHeight, {133, 28, 1, 2}},     // one column, one row each side
    {1920, 1080, ToolbarHeight, {0, 0, 800, 29}},    // the strip alone
    {1920, 1080, 0, {0, 0, 800, 600}},               // full screen: no strip
    {3840, 2160, 0, {795, 595, 40, 40}},             // a corner, partly outside
    {640, 480, ToolbarHeight, {17, 300, 200, 120}},  // reduced, the surface alone
    {120, 100, ToolbarHeight, {0, 0, 800, 629}},     // reduced far
    {801, 1400, ToolbarHeight, {400, 5, 400, 500}},  // wide space, tall gaps
};

TEST(ClientPicture, ScalesAsEachSurfaceDidAloneByteForByte) {
  for (const Into into : {Into::Space, Into::Picture})
    for (const Case& c : Cases) {
      SCOPED_TRACE(testing::Message() << c.spaceWidth << " x " << c.spaceHeight << " strip "
                                      << c.stripHeight << (into == Into::Space ? " space" : ""));
      Pixels client = Noise(c.stripHeight, 7);
      ClientPicture picture;
      picture.Place(c.spaceWidth, c.spaceHeight, c.stripHeight, into);
      Pixels shared = TargetFor(picture, c.spaceWidth, c.spaceHeight, into, 0x123456);
      Pixels alone = shared;
      const auto made =
          picture.Scale(client.Rows(0, c.stripHeight), client.Rows(c.stripHeight, SurfaceHeight),
                        c.area, shared.View());
      std::vector<PixelRect> madeShared;
      for (const PixelRect& part : made)
        if (!part.Empty()) madeShared.push_back(part);
      EXPECT_EQ(madeShared, EachSurfaceAlone(client, c.spaceWidth, c.spaceHeight, c.stripHeight,
                                             into, c.area, alone.View()));
      EXPECT_TRUE(shared.pixels == alone.pixels);
      EXPECT_EQ(picture.Placement(),
                PlacementOf(FitPicture(c.spaceWidth, c.spaceHeight, c.stripHeight)));
    }
}

// A changed area scaled alone leaves the target as scaling the whole new picture does, and
// writes nothing outside the pixels it says it made.
TEST(ClientPicture, AChangedAreaCatchesTheTargetUpAndStaysInsideWhatItMade) {
  for (const Into into : {Into::Space, Into::Picture})
    for (const Case& c : Cases) {
      SCOPED_TRACE(testing::Message() << c.spaceWidth << " x " << c.spaceHeight << " strip "
                                      << c.stripHeight << (into == Into::Space ? " space" : ""));
      ClientPicture picture;
      picture.Place(c.spaceWidth, c.spaceHeight, c.stripHeight, into);
      const int height = c.stripHeight + SurfaceHeight;
      const PixelRect whole{0, 0, SurfaceWidth, height};
      Pixels before = Noise(c.stripHeight, 7);
      Pixels after = before;
      const Pixels changed = Noise(c.stripHeight, 99);
      const PixelRect area = Intersection(c.area, whole);
      for (int y = area.y; y < area.y + area.height; ++y)
        for (int x = area.x; x < area.x + area.width; ++x)
          after.View().Row(y)[x] = changed.pixels[static_cast<std::size_t>(y) * SurfaceWidth + x];
      const auto scaleAll = [&](Pixels& client, Pixels& target) {
        picture.Scale(client.View(), whole, target.View());
      };
      Pixels target = TargetFor(picture, c.spaceWidth, c.spaceHeight, into, 0);
      scaleAll(before, target);
      const Pixels old = target;
      // From one view of the whole client picture, as the desktop surfaces hold it.
      const auto made = picture.Scale(after.View(), c.area, target.View());
      Pixels expected = TargetFor(picture, c.spaceWidth, c.spaceHeight, into, 0);
      scaleAll(after, expected);
      EXPECT_TRUE(target.pixels == expected.pixels);
      const auto in = [](const PixelRect& r, int x, int y) {
        return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
      };
      int outside = 0;
      for (int y = 0; y < target.height; ++y)
        for (int x = 0; x < target.width; ++x) {
          const auto at = static_cast<std::size_t>(y) * target.width + x;
          if (!in(made[0], x, y) && !in(made[1], x, y) && target.pixels[at] != old.pixels[at])
            ++outside;
        }
      EXPECT_EQ(outside, 0);
    }
}

// Between whole factors and below one a row of the target may mix two game rows: never one of
// the strip with one of the surface.
TEST(ClientPicture, NoRowBlendsTheStripWithTheSurface) {
  constexpr Pixel Strip = 0x0000FF;
  constexpr Pixel Surface = 0xFF0000;
  for (const int height : {786, 700, 500, 314}) {
    SCOPED_TRACE(height);
    Pixels client(SurfaceWidth, ToolbarHeight + SurfaceHeight, Surface);
    std::fill_n(client.pixels.begin(), SurfaceWidth * ToolbarHeight, Strip);
    ClientPicture picture;
    picture.Place(height * 800 / 629, height, ToolbarHeight, Into::Picture);
    Pixels target = TargetFor(picture, 0, 0, Into::Picture, 0x00FF00);
    picture.Scale(client.Rows(0, ToolbarHeight), client.Rows(ToolbarHeight, SurfaceHeight),
                  {0, 0, SurfaceWidth, ToolbarHeight + SurfaceHeight}, target.View());
    for (int y = 0; y < target.height; ++y)
      EXPECT_EQ(target.pixels[static_cast<std::size_t>(y) * target.width],
                y < picture.Fit().stripHeight ? Strip : Surface)
          << "row " << y;
  }
}

}  // namespace
}  // namespace velmira
