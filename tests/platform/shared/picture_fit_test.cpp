/*
 * Checks how the surface, with or without a strip above it, is fitted into a space. A whole factor
 * is taken where it covers at least 90 % of the limiting side; otherwise the picture fills that
 * side and the factor is 0. Exact results come first, then a sweep over many sizes that checks the
 * rules themselves, and last the size a window opens with.
 */
#include "platform/shared/picture_fit.h"

#include <gtest/gtest.h>

namespace velmira {
namespace {

TEST(FitPicture, WholeFactorWhereItCoversNinetyPercentElseFillsTheLimitingSide) {
  struct Case {
    int width;
    int height;
    int strip;
    PixelRect picture;
    PictureFilter filter;
    int factor;
  };
  using enum PictureFilter;
  // In 1170 x 2532 the width limits: 1170 * 629 / 800 rounds to 920 rows, and (2532 - 920) / 2
  // puts 806 above them. In 640 x 480 the height limits: 480 * 800 / 629 gives 610 columns, with
  // 15 to the left.
  const Case cases[] = {
      {800, 629, 29, {0, 0, 800, 629}, Nearest, 1},
      {1600, 1258, 29, {0, 0, 1600, 1258}, Nearest, 2},  // a window at 200 %
      {1000, 786, 29, {0, 0, 1000, 786}, Sharp, 0},      // a resized window
      {1200, 944, 29, {0, 0, 1200, 944}, Sharp, 0},      // a window at 150 %
      {800, 600, 0, {0, 0, 800, 600}, Nearest, 1},
      {1024, 768, 0, {0, 0, 1024, 768}, Sharp, 0},
      {860, 640, 0, {30, 20, 800, 600}, Nearest, 1},    // x 1 covers 93 %
      {1920, 1080, 0, {240, 0, 1440, 1080}, Sharp, 0},  // x 1 would cover 56 %
      {1600, 1200, 0, {0, 0, 1600, 1200}, Nearest, 2},
      {2560, 1440, 0, {320, 0, 1920, 1440}, Sharp, 0},  // x 2 would cover 83 %
      {3840, 2160, 0, {480, 0, 2880, 2160}, Sharp, 0},  // x 3 would cover 83 %
      {3440, 1440, 0, {760, 0, 1920, 1440}, Sharp, 0},
      {2200, 1240, 0, {300, 20, 1600, 1200}, Nearest, 2},  // x 2 covers 97 %
      {1170, 2532, 29, {0, 806, 1170, 920}, Sharp, 0},     // a phone upright, 390 x 844 at 3
      {640, 480, 29, {15, 0, 610, 480}, Reduce, 0},
      {320, 480, 29, {0, 114, 320, 252}, Reduce, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " strip " << c.strip);
    const PictureFit fit = FitPicture(c.width, c.height, c.strip);
    EXPECT_EQ(fit.picture, c.picture);
    EXPECT_EQ(fit.filter, c.filter);
    EXPECT_EQ(fit.factor, c.factor);
  }
}

TEST(FitPicture, StripAndSurfaceKeepTheirShareOfThePicture) {
  EXPECT_EQ(FitPicture(1600, 1258, 29).Surface(), (PixelRect{0, 58, 1600, 1200}));
  // The strip has 29 of 629 rows, so 29 * 786 / 629 gives it 36 rows of the picture and leaves 750
  // to the surface.
  EXPECT_EQ(FitPicture(1000, 786, 29).Surface(), (PixelRect{0, 36, 1000, 750}));
  EXPECT_EQ(FitPicture(1920, 1080, 0).Surface(), (PixelRect{240, 0, 1440, 1080}));
}

// From a small phone to a large monitor, upright and across, with and without the strip: the
// picture fits, is centred, keeps its shape and covers at least 90 % of its limiting side.
TEST(FitPicture, EverySpaceIsFilledNinetyPercentCentredInShape) {
  for (int strip : {0, 29})
    for (int width = 320; width <= 3840; width += 37)
      for (int height = 320; height <= 2160; height += 41) {
        const PictureFit fit = FitPicture(width, height, strip);
        const PixelRect& p = fit.picture;
        SCOPED_TRACE(testing::Message() << width << " x " << height << " strip " << strip);
        ASSERT_LE(p.width, width);
        ASSERT_LE(p.height, height);
        // This is the left margin minus the right one. An odd remainder cannot be halved, so one
        // pixel of difference is allowed.
        ASSERT_LE(std::abs(2 * p.x + p.width - width), 1);
        ASSERT_LE(std::abs(2 * p.y + p.height - height), 1);
        const double widthShare = static_cast<double>(p.width) / width;
        const double heightShare = static_cast<double>(p.height) / height;
        ASSERT_GE(std::max(widthShare, heightShare), 0.9);
        // Whole pixels bend the shape a little: 320 x 252 gives 1.2698 where 800 / 629 is 1.2719.
        ASSERT_NEAR(static_cast<double>(p.width) / p.height,
                    static_cast<double>(SurfaceWidth) / (SurfaceHeight + strip), 0.01);
      }
}

TEST(OpeningClientSize, TheDesktopsScaleUnlessTheSpaceIsSmaller) {
  EXPECT_EQ(OpeningClientSize(1, 1920, 1050, 29), (PixelRect{0, 0, 800, 629}));
  EXPECT_EQ(OpeningClientSize(2, 3840, 2100, 29), (PixelRect{0, 0, 1600, 1258}));
  EXPECT_EQ(OpeningClientSize(1.5, 2560, 1400, 29), (PixelRect{0, 0, 1200, 944}));
  // Twice the size needs 1258 rows but there are 1050, so the height limits: 1050 * 800 / 629
  // gives 1335 columns.
  EXPECT_EQ(OpeningClientSize(2, 1920, 1050, 29), (PixelRect{0, 0, 1335, 1050}));
  // A scale of 0 opens at the same size as a scale of 1.
  EXPECT_EQ(OpeningClientSize(0, 1920, 1050, 29), (PixelRect{0, 0, 800, 629}));
}

}  // namespace
}  // namespace velmira
