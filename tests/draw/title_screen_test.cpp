/*
 * Draws whole title and help frames into the memory surface and checks how the sprites move, where
 * pictures and texts land and how the web link looks. DrawTitle both moves the sprites and paints,
 * so a test sets their positions first, draws, and then reads the changed sprites or the pixels.
 * Random draws are predicted by a second generator in the same state. Drawing also fills in the
 * link's rectangle, so it is read only after a frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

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
    // One step takes Y from -1000 to -999, far from the 700 beyond which a sprite comes back, so
    // these sprites use up no random draws either.
    for (TTitleSprite& s : screen.TitleSprites) s.Y = -1000, s.Speed = 1;
  }

  Pixel LinkColour() const { return PackRgb(0, screen.WebLink.Glow, 0); }

  // Rows of the link rectangle that are link-coloured from its left edge across its text.
  int UnderlineRows() const {
    // Letters leave gaps, so only an underline fills a row across the text. A frame must have been
    // drawn first: in a rectangle without width the inner loop never runs and the row would count
    // as full.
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

// The rules are written out here draw by draw, from a second generator with the same seed,
// rather than taken from the code under test.
TEST(TitleSprites, SetUpHangsThemInColumnsAndDrawsYSpeedSizePictureAngleInTurn) {
  for (std::uint32_t seed : {1u, 2u, 4242u}) {
    Random random(seed);
    Random rules(seed);
    TTitleSprites sprites{};
    SetUpTitleSprites(sprites, random);
    for (int k = 1; k <= TitleSpriteCount; ++k) {
      const TTitleSprite& s = sprites[k - 1];
      EXPECT_EQ(s.X, 50 * k);
      // The order of these checks matters: a call of `rules` uses up a draw, so Y must be compared
      // before Speed, and so on down to Angle.
      EXPECT_EQ(s.Y, static_cast<std::int32_t>(rules(600))) << k;
      EXPECT_EQ(s.Speed, rules(7) + 1) << k;
      EXPECT_EQ(s.Size, rules(80) + 40) << k;
      EXPECT_EQ(s.Picture, rules(7)) << k;
      EXPECT_EQ(s.Angle, rules(256)) << k;
    }
    // Both generators must now stand at the same point; one draw too many or too few in the set-up
    // would shift this one.
    EXPECT_EQ(random(1u << 30), rules(1u << 30)) << "no other draws";
  }
}

TEST(TitleSprites, StartAndComeBackWithinTheirRanges) {
  struct Range {
    // The start values lie outside the expected ranges, so the first value seen replaces both.
    int low = 1000, high = -1000;
    void See(int v) { low = std::min(low, v), high = std::max(high, v); }
  };
  // The first size is drawn from 80 values and later ones from 50, giving 40 to 119 against 40 to
  // 89, which is why the two are gathered apart.
  Range y, speed, firstSize, laterSize, picture;
  for (std::uint32_t seed = 1; seed <= 300; ++seed) {
    Random random(seed);
    TTitleSprites sprites{};
    SetUpTitleSprites(sprites, random);
    for (TTitleSprite& s : sprites) {
      y.See(s.Y), speed.See(s.Speed), firstSize.See(s.Size), picture.See(s.Picture);
      s.Y = 700;  // the next step passes 700 whatever the speed
      StepTitleSprite(s, random);
      EXPECT_EQ(s.Y, -100);
      speed.See(s.Speed), laterSize.See(s.Size), picture.See(s.Picture);
    }
  }
  EXPECT_EQ(std::pair(y.low, y.high), std::pair(0, 599));
  EXPECT_EQ(std::pair(speed.low, speed.high), std::pair(1, 7));
  EXPECT_EQ(std::pair(firstSize.low, firstSize.high), std::pair(40, 119));
  EXPECT_EQ(std::pair(laterSize.low, laterSize.high), std::pair(40, 89));
  EXPECT_EQ(std::pair(picture.low, picture.high), std::pair(0, 6));
}

TEST_F(TitleScreen, EachSpriteStepsInOrderBeforeItIsDrawn) {
  TTitleSprites& sprites = screen.TitleSprites;
  sprites[3].Y = 695, sprites[3].Speed = 7;  // 702: above 700, so it comes back
  sprites[9].Y = 699, sprites[9].Speed = 2;
  sprites[5].Y = 693, sprites[5].Speed = 7;  // exactly 700: stays
  sprites[7].Angle = 255;
  const TTitleSprites before = sprites;
  // Copied after the constructor's set-up draws, so it predicts the draws DrawTitle is about to
  // make.
  Random rules = random;

  screens.DrawTitle();
  // Sprites 3 and 9 come back, 3 first, with three draws each: speed, size, picture. X is kept and
  // the angle just goes on turning, so neither costs a draw.
  for (int k : {3, 9}) {
    EXPECT_EQ(sprites[k].Y, -100) << k;
    EXPECT_EQ(sprites[k].Speed, rules(7) + 1) << k;
    EXPECT_EQ(sprites[k].Size, rules(50) + 40) << k;
    EXPECT_EQ(sprites[k].Picture, rules(7)) << k;
    EXPECT_EQ(sprites[k].X, before[k].X) << k;
    EXPECT_EQ(sprites[k].Angle, static_cast<std::uint8_t>(before[k].Angle + 1)) << k;
  }
  for (int k = 0; k < TitleSpriteCount; ++k) {
    if (k == 3 || k == 9) continue;
    TTitleSprite expected = before[k];
    expected.Y += expected.Speed;
    expected.Angle = static_cast<std::uint8_t>(expected.Angle + 1);
    EXPECT_EQ(sprites[k], expected) << k;
  }
  EXPECT_EQ(sprites[5].Y, 700);
  EXPECT_EQ(sprites[7].Angle, 0);
  EXPECT_EQ(random(1u << 30), rules(1u << 30)) << "no other draws";
}

TEST_F(TitleScreen, TitlePictureSitsAtTwoHundredOneHundredFifty) {
  SpritesOutOfSight();
  screens.DrawTitle();
  const Picture& title = SharedAssets().Korvan(TitlePicture);
  // The mask leaves only the colour bytes to compare. The picture is 403 by 254, so its last pixel
  // (402, 253) lands at (200 + 402, 150 + 253) = (602, 403), which is also the extent's right and
  // bottom.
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
  // 695 + 7 = 702 sends all of them to -100 before they are drawn. The size of 119 does not last:
  // coming back draws a new one of at most 89.
  for (TTitleSprite& s : screen.TitleSprites) s.Y = 695, s.Speed = 7, s.Size = 119;
  screens.DrawTitle();
  for (const TTitleSprite& s : screen.TitleSprites) EXPECT_EQ(s.Y, -100);
  EXPECT_EQ(surface.Back(), withoutSprites);
}

TEST_F(TitleScreen, WebLinkIsCentredOnItsPointAndUnderlinedOnlyWhileHovered) {
  SpritesOutOfSight();
  screens.DrawTitle();
  const TRect r = screen.WebLink.Rect;
  // Equal distances on both sides of (400, 580) show the centring without fixing the width of the
  // text, which depends on the face.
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
  // The frame was drawn with 511, whose low byte is 255. LinkColour uses Glow as it stands, so
  // Glow is set to the value drawn before pixels are compared.
  screen.WebLink.Glow = 255;
  EXPECT_EQ(UnderlineRows(), 1);

  const TRect before = screen.WebLink.Rect;
  screen.WebLink.Visible = false;
  screens.DrawTitle();
  EXPECT_EQ(UnderlineRows(), 0);
  // Row 585 is checked from x 300 on, to leave out the version mark at the left.
  EXPECT_TRUE(AllBlackRow(575, 0, 800) && AllBlackRow(585, 300, 800));
  EXPECT_EQ(screen.WebLink.Rect.Left, before.Left) << "the rectangle keeps its last place";
}

using HelpScreen = TitleScreen;

TEST_F(HelpScreen, PicturesTurnAboutTheirCentresInARow) {
  screen.HelpAngle = 0;
  screens.DrawHelp();
  for (int i = 0; i < 7; ++i) {
    // An 80 pixel cell around the centre (150 + 80 * i, 120). A 60 pixel picture reaches from 30
    // before the centre to 29 after it: for i = 2, columns 280 to 339. An empty cell gives -1 and
    // fails the first check.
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
  // The two frames above have met the glyphs of both screens, so the later ones must add none;
  // hovering brings an underline but no new letter. The lower bound keeps the comparison from
  // holding on a count of zero.
  const int glyphs = screens.GlyphsRasterised();
  EXPECT_GT(glyphs, 30);
  screen.WebLink.Hover = true;
  screens.DrawHelp();
  screens.DrawTitle();
  EXPECT_EQ(screens.GlyphsRasterised(), glyphs);
}

}  // namespace
}  // namespace velmira
