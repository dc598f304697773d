/*
 * Checks how the desktop scale is chosen from the X resources text and the GDK_SCALE value: a
 * usable Xft.dpi wins, then a usable GDK_SCALE, then 1.
 */
#include "platform/shared/desktop_scale.h"

#include <gtest/gtest.h>

namespace velmira {
namespace {

TEST(DesktopScale, XftDpiThenGdkScaleThenOne) {
  struct Case {
    const char* resources;
    const char* gdkScale;
    double scale;
  };
  // A dpi is divided by 96, so 120 gives 1.25 even beside a GDK_SCALE of 2, and 110.4 gives 1.15.
  const Case cases[] = {
      {"Xft.dpi:\t192\n", "", 2},
      {"Xft.antialias:\t1\nXft.dpi:\t144\nXft.hinting:\t1\n", "", 1.5},
      {"Xft.dpi: 120", "2", 1.25},
      {"*customization:\t-color\n", "2", 2},
      {"", "", 1},
      {"Xft.dpi:\tlots\n", "", 1},
      {"Xft.dpi:\t0\n", "", 1},
      {"Xft.dpiX:\t192\n", "", 1},
      {"", "-1", 1},
      {"", "2x", 1},
      {"Xft.dpi:\t110.4\n", "", 1.15},
      {"", "1.5", 1.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << c.resources << "\" GDK_SCALE=" << c.gdkScale);
    EXPECT_DOUBLE_EQ(DesktopScale(c.resources, c.gdkScale), c.scale);
  }
}

}  // namespace
}  // namespace velmira
