#include "platform/shared/picture_scaler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace velmira {
namespace {

struct Picture {
  int width;
  int height;
  std::vector<Pixel> pixels;

  Picture(int w, int h, Pixel fill = 0)
      : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, fill) {}
  PixelView View() { return {pixels.data(), width, height, width}; }
  Pixel& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

Picture Noise(int width, int height) {
  Picture picture(width, height);
  unsigned seed = 12345;
  for (Pixel& p : picture.pixels) {
    seed = seed * 1103515245u + 12345u;
    p = (seed >> 8) & 0xFFFFFF;
  }
  return picture;
}

int Channel(Pixel p, int shift) {
  return static_cast<int>((p >> shift) & 0xFF);
}

// The filter as it is described: enlarge by nearest pixels to a whole factor that reaches the
// size, then give each target pixel the average of the enlarged pixels its area covers.
Picture Reference(Picture& from, int width, int height) {
  const int factor =
      std::max((width + from.width - 1) / from.width, (height + from.height - 1) / from.height);
  const int bigW = from.width * factor, bigH = from.height * factor;
  Picture to(width, height);
  const double stepX = static_cast<double>(bigW) / width,
               stepY = static_cast<double>(bigH) / height;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      double sum[3] = {0, 0, 0};
      for (int by = static_cast<int>(y * stepY); by < std::ceil((y + 1) * stepY) && by < bigH; ++by)
        for (int bx = static_cast<int>(x * stepX); bx < std::ceil((x + 1) * stepX) && bx < bigW;
             ++bx) {
          const double share =
              (std::min(bx + 1.0, (x + 1) * stepX) - std::max(1.0 * bx, x * stepX)) *
              (std::min(by + 1.0, (y + 1) * stepY) - std::max(1.0 * by, y * stepY));
          const Pixel p = from.At(bx / factor, by / factor);
          for (int c = 0; c < 3; ++c) sum[c] += share * Channel(p, 16 - 8 * c);
        }
      const double area = stepX * stepY;
      to.At(x, y) = PackRgb(static_cast<int>(std::lround(sum[0] / area)),
                            static_cast<int>(std::lround(sum[1] / area)),
                            static_cast<int>(std::lround(sum[2] / area)));
    }
  return to;
}

TEST(PictureScaler, MatchesTheEnlargeThenReduceReference) {
  struct Case {
    int width, height;  // shown at, from a 9 x 7 picture
  };
  const Case cases[] = {{9, 7},  {18, 14}, {27, 21}, {13, 10}, {14, 11}, {32, 25},
                        {20, 7}, {5, 4},   {4, 3},   {7, 5},   {3, 2},   {1, 1}};
  Picture picture = Noise(9, 7);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "9 x 7 shown at " << c.width << " x " << c.height);
    const Picture expected = Reference(picture, c.width, c.height);
    Picture target(c.width + 4, c.height + 2, 0xABCDEF);
    PictureScaler scaler;
    scaler.Place(9, 7, {3, 1, c.width, c.height});
    scaler.Scale(picture.View(), {0, 0, 9, 7}, target.View());
    for (int y = 0; y < target.height; ++y)
      for (int x = 0; x < target.width; ++x) {
        const bool inside = x >= 3 && x < 3 + c.width && y >= 1 && y < 1 + c.height;
        const Pixel got = target.At(x, y);
        if (!inside) {
          ASSERT_EQ(got, 0xABCDEFu) << x << ", " << y;
          continue;
        }
        const Pixel want = expected.pixels[static_cast<std::size_t>(y - 1) * c.width + x - 3];
        for (int shift : {16, 8, 0})
          ASSERT_LE(std::abs(Channel(got, shift) - Channel(want, shift)), 1)
              << x << ", " << y << " got " << std::hex << got << " want " << want;
      }
  }
}

// Scaling one area gives the pixels scaling the whole picture gives there, and touches no
// target pixel outside the area's target; also where the target cuts the picture off.
TEST(PictureScaler, AnAreaGivesWhatTheWholeGivesThereAndNothingElse) {
  struct Case {
    PixelRect shown;
    PixelRect area;
  };
  const Case cases[] = {
      {{0, 0, 45, 35}, {3, 2, 2, 3}}, {{2, 1, 14, 11}, {0, 0, 1, 1}},
      {{0, 0, 14, 11}, {8, 6, 1, 1}}, {{-5, -3, 30, 23}, {1, 1, 5, 4}},
      {{0, 0, 5, 4}, {4, 2, 5, 5}},   {{1, 2, 27, 21}, {2, 2, 3, 3}},
  };
  Picture picture = Noise(9, 7);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "shown " << c.shown.width << " x " << c.shown.height
                                    << " area " << c.area.x << ", " << c.area.y);
    PictureScaler scaler;
    scaler.Place(9, 7, c.shown);
    Picture whole(28, 24);
    scaler.Scale(picture.View(), {0, 0, 9, 7}, whole.View());
    Picture part(28, 24, 0xABCDEF);
    scaler.Scale(picture.View(), c.area, part.View());
    const PixelRect target = scaler.Target(c.area);
    for (int y = 0; y < part.height; ++y)
      for (int x = 0; x < part.width; ++x) {
        const bool inTarget = Overlap(target, {x, y, 1, 1});
        ASSERT_EQ(part.At(x, y), inTarget ? whole.At(x, y) : 0xABCDEFu) << x << ", " << y;
      }
  }
}

// Between whole factors every picture column keeps the same width: its pixels' shares across
// the target add up to the factor, so no column shows doubled beside a single one.
TEST(PictureScaler, EveryColumnKeepsTheSameWidthBetweenWholeFactors) {
  for (int shownWidth : {1200, 1440, 1000, 2880}) {
    SCOPED_TRACE(shownWidth);
    Picture column(800, 1);
    Picture target(shownWidth, 1);
    PictureScaler scaler;
    scaler.Place(800, 1, {0, 0, shownWidth, 1});
    for (int x : {0, 1, 2, 3, 399, 400, 798, 799}) {
      std::fill(column.pixels.begin(), column.pixels.end(), 0);
      column.At(x, 0) = 0xFF;  // one blue column on black
      scaler.Scale(column.View(), {0, 0, 800, 1}, target.View());
      int blue = 0;
      for (Pixel p : target.pixels) blue += Channel(p, 0);
      EXPECT_NEAR(blue, 255.0 * shownWidth / 800, 2.0) << "column " << x;
    }
  }
}

// A phone shows the picture at about half its size: a text row one pixel high still shows.
TEST(PictureScaler, ReducingDropsNoRow) {
  Picture lines(8, 40);
  PictureScaler scaler;
  scaler.Place(8, 40, {0, 0, 3, 15});
  Picture target(3, 15);
  for (int row = 0; row < 40; ++row) {
    std::fill(lines.pixels.begin(), lines.pixels.end(), 0);
    for (int x = 0; x < 8; ++x) lines.At(x, row) = 0xFFFFFF;
    scaler.Scale(lines.View(), {0, 0, 8, 40}, target.View());
    int brightest = 0;
    for (Pixel p : target.pixels) brightest = std::max(brightest, Channel(p, 8));
    // At worst the row falls half in one target row, half in the next.
    EXPECT_GE(brightest, 255 * 15 / 40 / 2) << "row " << row;
  }
}

// Far below x 1 a target pixel gathers hundreds of picture pixels. Their shares must add up
// exactly with none below zero and each close to its true size, or one white row among black
// ones lights its whole target row, or rounding many small shares moves the average.
TEST(PictureScaler, FarBelowOneIsTheAreaAverage) {
  constexpr int Size = 600;
  struct Case {
    const char* what;
    Picture picture;
    int off;  // how far a channel may be from the average
  };
  std::vector<Case> cases;
  for (int row : {0, 29, 30, 299, 599}) {
    Case line{"one white row and one white pixel", Picture(Size, Size), 1};
    for (int x = 0; x < Size; ++x) line.picture.At(x, row) = 0xFFFFFF;
    line.picture.At(row, 17) = 0xFFFFFF;
    cases.push_back(std::move(line));
  }
  Case black{"one black row", Picture(Size, Size, 0xFFFFFF), 1};
  for (int x = 0; x < Size; ++x) black.picture.At(x, 299) = 0;
  cases.push_back(std::move(black));
  cases.push_back({"noise", Noise(Size, Size), 1});
  // Shares that add up to anything but the whole change a flat colour.
  cases.push_back({"flat", Picture(Size, Size, 0x7F3AC1), 0});
  const int sizes[] = {300, 150, 37, 20, 13, 9, 4, 2, 1};
  for (Case& c : cases)
    for (int shown : sizes) {
      SCOPED_TRACE(testing::Message() << c.what << " shown at " << shown);
      const Picture expected = Reference(c.picture, shown, shown);
      Picture target(shown, shown);
      PictureScaler scaler;
      scaler.Place(Size, Size, {0, 0, shown, shown});
      scaler.Scale(c.picture.View(), {0, 0, Size, Size}, target.View());
      for (int y = 0; y < shown; ++y)
        for (int x = 0; x < shown; ++x) {
          const Pixel got = target.At(x, y);
          const Pixel want = expected.pixels[static_cast<std::size_t>(y) * shown + x];
          for (int shift : {16, 8, 0})
            ASSERT_LE(std::abs(Channel(got, shift) - Channel(want, shift)), c.off)
                << x << ", " << y << " got " << std::hex << got << " want " << want;
        }
    }
}

TEST(PictureScaler, WholeFactorsAreEqualSquares) {
  Picture picture = Noise(9, 7);
  PictureScaler scaler;
  scaler.Place(9, 7, {1, 2, 27, 21});
  EXPECT_TRUE(scaler.Whole());
  Picture target(30, 25);
  scaler.Scale(picture.View(), {0, 0, 9, 7}, target.View());
  for (int y = 2; y < 23; ++y)
    for (int x = 1; x < 28; ++x)
      ASSERT_EQ(target.At(x, y), picture.At((x - 1) / 3, (y - 2) / 3)) << x << ", " << y;
}

}  // namespace
}  // namespace velmira
