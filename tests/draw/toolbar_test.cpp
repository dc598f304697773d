/*
 * Feeds pointer events and idle time to a Toolbar and checks the button it reports, the pixels it
 * paints and its hint box. The toolbar remembers the hovered button, the pressed button and the
 * hint between calls, so the order of moves, presses and releases decides the result. Strip and
 * Client repaint on each call, so pixels read after an event show the state it left.
 */
#include "draw/toolbar.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "assets/catalogue.h"
#include "screens_fixture.h"

namespace velmira {
namespace {

using test::SharedAssets;
using Button = std::optional<ToolbarButton>;

constexpr Pixel Ground = PackRgb(192, 220, 192);
constexpr Pixel Shadow = PackRgb(128, 128, 128);
constexpr Pixel Highlight = PackRgb(255, 255, 255);
constexpr Pixel HintGround = PackRgb(255, 255, 225);

class ToolbarTest : public ::testing::Test {
 protected:
  ToolbarTest() {
    // Only Pause and Exit are given a hint here, so the hint tests rest the pointer on these two.
    toolbar.SetHint(ToolbarButton::Pause, "Pausieren (Ctrl+P)");
    toolbar.SetHint(ToolbarButton::Exit, "Beenden (Alt+F4)");
    toolbar.SetListGlyph(ToolbarButton::Sound, 2);
  }

  Pixel Strip(int x, int y) {
    toolbar.Paint(PixelView{strip.data(), SurfaceWidth, ToolbarHeight, SurfaceWidth},
                  SharedAssets());
    return strip[y * SurfaceWidth + x];
  }

  // The client area: strip on top, a black surface below.
  std::vector<Pixel> Client() {
    std::vector<Pixel> client(SurfaceWidth * (ToolbarHeight + SurfaceHeight), 0);
    toolbar.Paint(PixelView{client.data(), SurfaceWidth, ToolbarHeight, SurfaceWidth},
                  SharedAssets());
    // The hint gets the full height because its box hangs below the pointer and may reach past the
    // strip; painted last, it lies on top.
    toolbar.PaintHint(
        PixelView{client.data(), SurfaceWidth, ToolbarHeight + SurfaceHeight, SurfaceWidth});
    return client;
  }

  Toolbar toolbar;
  std::vector<Pixel> strip = std::vector<Pixel>(SurfaceWidth * ToolbarHeight, 0);
};

TEST_F(ToolbarTest, HitTestCoversEachButtonsTwentyThreeByTwentyTwo) {
  // Start covers x 9 to 31 and y 2 to 23. The next buttons follow without a gap, 23 columns each,
  // so Pause begins at 32, FullScreen at 55, and Help ends at 9 + 5 * 23 - 1 = 123. Exit stands
  // apart at 773 to 795.
  const std::tuple<int, int, Button> cases[] = {
      {9, 2, ToolbarButton::Start},    {31, 23, ToolbarButton::Start},
      {32, 2, ToolbarButton::Pause},   {55, 10, ToolbarButton::FullScreen},
      {100, 10, ToolbarButton::Sound}, {123, 10, ToolbarButton::Help},
      {773, 10, ToolbarButton::Exit},  {795, 10, ToolbarButton::Exit},
      {8, 10, std::nullopt},           {9, 1, std::nullopt},
      {9, 24, std::nullopt},           {124, 10, std::nullopt},
      {772, 10, std::nullopt},         {796, 10, std::nullopt},
  };
  for (const auto& [x, y, button] : cases)
    EXPECT_EQ(toolbar.HitTest(x, y), button) << x << "," << y;
  // The separator's width decides where Exit stands: 749 is 24 columns left of its place so far
  // and hits it once the width is set.
  toolbar.SetExitSeparatorWidth(10);
  EXPECT_EQ(toolbar.HitTest(749, 10), ToolbarButton::Exit);
}

TEST_F(ToolbarTest, GroundTopEdgeAndFlatButtonsWithoutAPointer) {
  EXPECT_EQ(Strip(400, 0), Shadow);
  EXPECT_EQ(Strip(400, 1), Highlight);
  EXPECT_EQ(Strip(400, 2), Ground);
  EXPECT_EQ(Strip(400, 28), Ground);
  EXPECT_EQ(Strip(32, 2), Ground) << "no frame until the pointer is over a button";
  EXPECT_EQ(Strip(54, 23), Ground);
}

TEST_F(ToolbarTest, RaisedFrameUnderThePointerSunkenWhilePressed) {
  EXPECT_TRUE(toolbar.MouseMove(40, 10));
  // Pause fills (32, 2) to (54, 23). Light runs down the left side, shade down the right side and
  // along the bottom; the top right corner belongs to the shade.
  EXPECT_EQ(Strip(32, 2), Highlight);
  EXPECT_EQ(Strip(32, 22), Highlight);
  EXPECT_EQ(Strip(54, 2), Shadow);
  EXPECT_EQ(Strip(54, 23), Shadow);
  EXPECT_EQ(Strip(33, 23), Shadow);
  EXPECT_EQ(Strip(9, 2), Ground) << "other buttons stay flat";

  EXPECT_TRUE(toolbar.MouseDown(40, 10));
  EXPECT_EQ(Strip(32, 2), Shadow);
  EXPECT_EQ(Strip(54, 23), Highlight);

  // The release reports the click and, through `changed`, that the look is different. The pointer
  // is still over Pause, so the frame is raised again rather than gone.
  bool changed = false;
  EXPECT_EQ(toolbar.MouseUp(40, 10, &changed), ToolbarButton::Pause);
  EXPECT_TRUE(changed);
  EXPECT_EQ(Strip(32, 2), Highlight);
  EXPECT_TRUE(toolbar.MouseLeave());
  EXPECT_EQ(Strip(32, 2), Ground);
}

TEST_F(ToolbarTest, ReleasedAwayFromThePressedButtonIsNoClick) {
  toolbar.MouseMove(40, 10);
  toolbar.MouseDown(40, 10);
  // x 60 is over the full-screen button: neither the pressed button nor the one under the release
  // may be reported.
  toolbar.MouseMove(60, 10);
  EXPECT_EQ(toolbar.MouseUp(60, 10), std::nullopt);
}

TEST_F(ToolbarTest, GlyphsShowTheirFigureOverTheToolbarGround) {
  // The pause sign: two black bars on the ground; its glyph sits at (36, 5).
  int black = 0, ground = 0;
  for (int y = 5; y < 21; ++y)
    for (int x = 36; x < 52; ++x) black += Strip(x, y) == 0, ground += Strip(x, y) == Ground;
  // Two bars, 3 by 8 pixels each, make 48 black pixels. The other 208 of the 16 by 16 glyph must
  // be ground, so there is no room for a third colour.
  EXPECT_EQ(black, 2 * 3 * 8);
  EXPECT_EQ(ground, 256 - 48);
  // The full-screen glyph keeps its black ground.
  EXPECT_EQ(Strip(60, 6), 0u);
}

TEST_F(ToolbarTest, HintAppearsAfterHalfASecondAtRestAndGoesWhenThePointerLeaves) {
  toolbar.MouseMove(40, 10);
  // Idle times add up: 450 is short of the 500 needed, and 50 more reaches it. The return value
  // tells that the hint has just appeared.
  EXPECT_FALSE(toolbar.Idle(450));
  EXPECT_FALSE(toolbar.HintShown());
  EXPECT_TRUE(toolbar.Idle(50));
  EXPECT_TRUE(toolbar.HintShown());
  const std::vector<Pixel> client = Client();
  // A light yellow box with a one-pixel border, below the pointer.
  EXPECT_EQ(client[32 * SurfaceWidth + 42], HintGround);
  // The box starts in the pointer's column, 20 rows below it, at (40, 30); inside the border its
  // ground begins at (41, 31).
  EXPECT_EQ(client[30 * SurfaceWidth + 40], 0u) << "the border's top-left corner";
  EXPECT_EQ(client[31 * SurfaceWidth + 41], HintGround);

  EXPECT_FALSE(toolbar.MouseMove(41, 11)) << "moving over the same button changes nothing";
  EXPECT_TRUE(toolbar.HintShown());
  EXPECT_TRUE(toolbar.MouseMove(200, 10));
  EXPECT_FALSE(toolbar.HintShown());
  // Must equal a client painted without PaintHint, so a hidden hint leaves no pixel behind.
  EXPECT_EQ(Client(), [&] {
    std::vector<Pixel> c(SurfaceWidth * (ToolbarHeight + SurfaceHeight), 0);
    toolbar.Paint(PixelView{c.data(), SurfaceWidth, ToolbarHeight, SurfaceWidth}, SharedAssets());
    return c;
  }());
}

TEST_F(ToolbarTest, AClickEndsTheHintUntilThePointerMovesOn) {
  toolbar.MouseMove(40, 10);
  toolbar.Idle(500);
  toolbar.MouseDown(40, 10);
  EXPECT_FALSE(toolbar.HintShown());
  toolbar.MouseUp(40, 10);
  // Resting longer on the clicked button does not bring the hint back; moving to Exit starts the
  // wait again.
  EXPECT_FALSE(toolbar.Idle(1000));
  toolbar.MouseMove(780, 10);
  EXPECT_TRUE(toolbar.Idle(500));
}

TEST_F(ToolbarTest, HintOfTheExitButtonIsKeptOnScreen) {
  toolbar.MouseMove(795, 20);
  toolbar.Idle(500);
  // Started at the pointer's x 795, the box would run off the right side, so it is moved left
  // until its ground ends at 798 and its border at 799. Row 45 lies inside it, below its top at 20
  // + 20 = 40.
  const std::vector<Pixel> client = Client();
  int right = -1, left = SurfaceWidth;
  for (int x = 0; x < SurfaceWidth; ++x)
    if (client[45 * SurfaceWidth + x] == HintGround) left = std::min(left, x), right = x;
  EXPECT_EQ(right, SurfaceWidth - 2) << "the border takes the last column";
  EXPECT_LT(left, 795);
}

}  // namespace
}  // namespace velmira
