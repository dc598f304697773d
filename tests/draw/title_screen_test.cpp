#include <gtest/gtest.h>

#include "screens_fixture.h"

namespace velmira {
namespace {

using test::ScreensFixture;
using test::SharedAssets;
using Extent = ScreensFixture::Extent;

class TitleScreen : public ScreensFixture {
 protected:
  TitleScreen() {
    SetUpTitleSprites(screen.TitleSprites, random);
    screen.WebLink = TWebLink{{}, "www.example.test/velmira", true, false, 160, 5};
  }

  // Sprites far above the screen that stay there for a frame.
  void SpritesOutOfSight() {
    for (TTitleSprite& s : screen.TitleSprites) s.Y = -1000, s.Speed = 1;
  }

  Pixel LinkColour() const { return PackRgb(0, screen.WebLink.Glow, 0); }

  // Rows of the link rectangle that are link-coloured from its left edge across its text.
  int UnderlineRows() const {
    const TRect r = screen.WebLink.Rect;
    int rows = 0;
    for (int y = r.Top; y <= r.Bottom; ++y) {
      bool full = true;
      for (int x = r.Left; x < r.Right - 1; ++x) full = full && At(x, y) == LinkColour();
      rows += full;
    }
    return rows;
  }
};

TEST_F(TitleScreen, EachSpriteStepsInOrderBeforeItIsDrawn) {
  screen.TitleSprites[3].Y = 695;  // wraps, drawing three more numbers
  screen.TitleSprites[3].Speed = 7;
  TTitleSprites expected = screen.TitleSprites;
  Random expectedRandom = random;
  for (TTitleSprite& s : expected) StepTitleSprite(s, expectedRandom);

  screens.DrawTitle();
  for (int k = 0; k < TitleSpriteCount; ++k) {
    EXPECT_EQ(screen.TitleSprites[k].Y, expected[k].Y) << k;
    EXPECT_EQ(screen.TitleSprites[k].Angle, expected[k].Angle) << k;
    EXPECT_EQ(screen.TitleSprites[k].Size, expected[k].Size) << k;
    EXPECT_EQ(screen.TitleSprites[k].Picture, expected[k].Picture) << k;
  }
  EXPECT_EQ(screen.TitleSprites[3].Y, -100);
  EXPECT_EQ(random(1000000), expectedRandom(1000000)) << "the same draws, in the same order";
}

TEST_F(TitleScreen, TitlePictureSitsAtTwoHundredOneHundredFifty) {
  SpritesOutOfSight();
  screens.DrawTitle();
  const Picture& title = SharedAssets().Korvan(TitlePicture);
  EXPECT_EQ(At(200, 150), title.At(0, 0) & 0xFFFFFF);
  EXPECT_EQ(At(602, 403), title.At(402, 253) & 0xFFFFFF);
  EXPECT_EQ(Painted(0, 0, 800, 540), (Extent{200, 150, 602, 403}));
  EXPECT_NE(Painted(0, 540, 800, 560)[0], -1) << "the rights notice";
  EXPECT_LT(Painted(0, 575, 100, 600)[0], 20) << "the version mark at x 10";
}

TEST_F(TitleScreen, SpritesThatWrapAreDrawnOutOfSight) {
  SpritesOutOfSight();
  screens.DrawTitle();
  const std::vector<Pixel> withoutSprites = surface.Back();
  for (TTitleSprite& s : screen.TitleSprites) s.Y = 695, s.Speed = 7, s.Size = 119;
  screens.DrawTitle();
  for (const TTitleSprite& s : screen.TitleSprites) EXPECT_EQ(s.Y, -100);
  EXPECT_EQ(surface.Back(), withoutSprites);
}

TEST_F(TitleScreen, WebLinkIsCentredOnItsPointAndUnderlinedOnlyWhileHovered) {
  SpritesOutOfSight();
  screens.DrawTitle();
  const TRect r = screen.WebLink.Rect;
  EXPECT_EQ(400 - r.Left, r.Right - 400);
  EXPECT_EQ(580 - r.Top, r.Bottom - 580);
  EXPECT_GT(r.Right - r.Left, 100);
  EXPECT_EQ(UnderlineRows(), 0);

  screen.WebLink.Hover = true;
  screens.DrawTitle();
  EXPECT_EQ(UnderlineRows(), 1);
}

TEST_F(TitleScreen, WebLinkTakesTheLowByteOfItsGlowAndHidesWhenNotVisible) {
  SpritesOutOfSight();
  screen.WebLink.Glow = 255 + 256;
  screen.WebLink.Hover = true;
  screens.DrawTitle();
  screen.WebLink.Glow = 255;
  EXPECT_EQ(UnderlineRows(), 1);

  const TRect before = screen.WebLink.Rect;
  screen.WebLink.Visible = false;
  screens.DrawTitle();
  EXPECT_EQ(UnderlineRows(), 0);
  EXPECT_TRUE(AllBlackRow(575, 0, 800) && AllBlackRow(585, 300, 800));
  EXPECT_EQ(screen.WebLink.Rect.Left, before.Left) << "the rectangle keeps its last place";
}

using HelpScreen = TitleScreen;

TEST_F(HelpScreen, PicturesTurnAboutTheirCentresInARow) {
  screen.HelpAngle = 0;
  screens.DrawHelp();
  for (int i = 0; i < 7; ++i) {
    const Extent e = Painted(150 + 80 * i - 40, 80, 150 + 80 * i + 40, 160);
    EXPECT_GE(e[0], 150 + 80 * i - 30) << i;
    EXPECT_LE(e[2], 150 + 80 * i + 29) << i;
    EXPECT_GE(e[1], 90) << i;
    EXPECT_LE(e[3], 149) << i;
  }
  const std::vector<Pixel> still = surface.Back();
  screen.HelpAngle = 64;
  screens.DrawHelp();
  EXPECT_NE(surface.Back(), still);
}

TEST_F(HelpScreen, RepeatedFramesRasteriseNoGlyphAgain) {
  screens.DrawHelp();
  screens.DrawTitle();
  const int glyphs = screens.GlyphsRasterised();
  EXPECT_GT(glyphs, 30);
  screen.WebLink.Hover = true;
  screens.DrawHelp();
  screens.DrawTitle();
  EXPECT_EQ(screens.GlyphsRasterised(), glyphs);
}

}  // namespace
}  // namespace velmira
