/*
 * Checks the small 16 by 16 pictures of the catalogue: the glyphs reached by index and the button
 * glyphs reached by their enum value. Pixels are 0xAARRGGBB, and the tests mostly count
 * transparent or exactly coloured pixels, or measure the box around the opaque ones. For the
 * buttons, the header of the embedded file is checked beside the decoded picture, which ties the
 * palettised source to its transparent ground.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "assets/catalogue.h"
#include "file_headers.h"

namespace velmira {
namespace {

// Built on first use and then shared by the tests of this file.
const AssetCatalogue& Catalogue() {
  static const AssetCatalogue catalogue;
  return catalogue;
}

int Transparent(const Picture& p) {
  return static_cast<int>(std::count_if(p.pixels.begin(), p.pixels.end(),
                                        [](std::uint32_t x) { return x >> 24 == 0; }));
}

// Takes the colour without alpha and adds full alpha, so a transparent pixel of the same colour is
// not counted.
int Opaque(const Picture& p, std::uint32_t rgb) {
  return static_cast<int>(std::count(p.pixels.begin(), p.pixels.end(), 0xFF000000u | rgb));
}

TEST(GlyphList, HoldsFourMaskedGlyphsOf16By16) {
  for (int i = 0; i < GlyphCount; ++i) {
    SCOPED_TRACE(i);
    const Picture& glyph = Catalogue().Glyph(i);
    ASSERT_EQ(glyph.width, 16);
    ASSERT_EQ(glyph.height, 16);
    EXPECT_GT(Transparent(glyph), 0);
    // With the line before, this rules out both a mask that hides nothing and one that hides the
    // whole glyph.
    EXPECT_LT(Transparent(glyph), 16 * 16);
    for (std::uint32_t p : glyph.pixels) EXPECT_TRUE(p >> 24 == 0 || p >> 24 == 0xFF);
  }
}

TEST(GlyphList, PauseIsTwoCentredBarsAndPlayAnEightPixelTriangle) {
  const Picture& pause = Catalogue().Glyph(0);
  // Two bars, 3 wide and 8 high, make 48 pixels. The loops below probe exactly 48 bar cells, so
  // together they leave no room for opaque black elsewhere.
  EXPECT_EQ(Opaque(pause, 0x000000), 2 * 3 * 8);
  for (int y = 4; y < 12; ++y) {
    for (int x : {4, 5, 6, 9, 10, 11}) EXPECT_EQ(pause.At(x, y), 0xFF000000u) << x << "," << y;
    for (int x : {3, 7, 8, 12}) EXPECT_EQ(pause.At(x, y) >> 24, 0u) << x << "," << y;
  }
  const Picture& play = Catalogue().Glyph(1);
  // The bounds start inverted so that the first opaque pixel sets all four. Columns 4 to 11 would
  // give 11 - 4 + 1 = 8.
  int left = 16, right = -1, top = 16, bottom = -1;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      if (play.At(x, y) >> 24) {
        EXPECT_EQ(play.At(x, y), 0xFF000000u);
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  EXPECT_EQ(right - left + 1, 8);
  EXPECT_EQ(bottom - top + 1, 8);
}

TEST(GlyphList, SoundOnHasRedRaysThatSoundOffLacks) {
  const Picture& on = Catalogue().Glyph(2);
  const Picture& off = Catalogue().Glyph(3);
  // The alpha test comes first so that a transparent pixel never counts as red, whatever colour it
  // keeps.
  const auto red = [](std::uint32_t p) {
    return p >> 24 && ((p >> 16) & 0xFF) > 150 && ((p >> 8) & 0xFF) < 60 && (p & 0xFF) < 60;
  };
  EXPECT_GT(std::count_if(on.pixels.begin(), on.pixels.end(), red), 10);
  EXPECT_EQ(std::count_if(off.pixels.begin(), off.pixels.end(), red), 0);
  // Apart from the rays the two loudspeakers are the same.
  for (std::size_t i = 0; i < on.pixels.size(); ++i) {
    if (!red(on.pixels[i])) {
      EXPECT_EQ(on.pixels[i], off.pixels[i]);
    }
  }
}

struct ButtonCase {
  ButtonGlyph button;
  int bitsPerPixel;
  std::uint32_t ground;  // the bottom-left colour, transparent on the toolbar
};

TEST(ButtonGlyphs, ArePalettisedBitmapsWhoseBottomLeftColourIsTransparent) {
  for (const ButtonCase& c :
       {ButtonCase{ButtonGlyph::Start, 8, 0xA0A0A4},
        ButtonCase{ButtonGlyph::FullScreen, 8, 0x808080},
        ButtonCase{ButtonGlyph::Help, 8, 0xA0A0A4}, ButtonCase{ButtonGlyph::Exit, 4, 0xBFBFBF}}) {
    SCOPED_TRACE(static_cast<int>(c.button));
    const auto header = test::ReadBmpHeader(AssetCatalogue::ButtonGlyphFile(c.button));
    EXPECT_EQ(header.infoSize, 40u);
    EXPECT_EQ(header.bitsPerPixel, c.bitsPerPixel);
    EXPECT_EQ(header.compression, 0u);
    const Picture& glyph = Catalogue().ButtonGlyphOf(c.button);
    ASSERT_EQ(glyph.width, 16);
    ASSERT_EQ(glyph.height, 16);
    // Rows run from the top, so (0, 15) is the bottom-left pixel.
    EXPECT_EQ(glyph.At(0, 15), c.ground);  // its colour kept, alpha 0
    // This holds both ways: a ground-coloured pixel must be transparent, and a pixel of another
    // colour must not be.
    for (std::uint32_t p : glyph.pixels) EXPECT_EQ(p >> 24 == 0, (p & 0xFFFFFF) == c.ground);
  }
}

TEST(ButtonGlyphs, FullScreenKeepsItsBlackGround) {
  const Picture& glyph = Catalogue().ButtonGlyphOf(ButtonGlyph::FullScreen);
  // The one transparent pixel is the bottom-left corner, whose grey occurs nowhere else in the
  // picture.
  EXPECT_EQ(Transparent(glyph), 1);
  EXPECT_GT(Opaque(glyph, 0x000000), 100);
  EXPECT_GT(Opaque(glyph, 0xFFFFFF), 20);
}

TEST(ButtonGlyphs, StartAndHelpAreBlackFiguresOnTheToolbarGrey) {
  const Picture& start = Catalogue().ButtonGlyphOf(ButtonGlyph::Start);
  EXPECT_GT(Opaque(start, 0x000000), 40);
  EXPECT_GT(Opaque(start, 0xFFFBF0), 3);  // cream-white spots
  const Picture& help = Catalogue().ButtonGlyphOf(ButtonGlyph::Help);
  EXPECT_GT(Opaque(help, 0x000000), 20);
  EXPECT_GT(Transparent(help), 128);
}

TEST(ButtonGlyphs, ExitIsABlackDoorElevenPixelsWideBetweenGreyStrips) {
  const Picture& exit = Catalogue().ButtonGlyphOf(ButtonGlyph::Exit);
  for (int y = 0; y < 16; ++y) {
    int doorPixels = 0;
    // Eleven opaque pixels of 16 leave five transparent ones in the row for the strips.
    for (int x = 0; x < 16; ++x) doorPixels += exit.At(x, y) >> 24 ? 1 : 0;
    EXPECT_EQ(doorPixels, 11) << "row " << y;
  }
  EXPECT_GT(Opaque(exit, 0xFFFFFF), 4);  // window and knob
}

}  // namespace
}  // namespace velmira
