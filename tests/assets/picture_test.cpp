/*
 * Checks the larger pictures of the catalogue, the photos, the title and the seven pieces, both as
 * embedded files and as decoded pixels. Headers are read with the helpers from file_headers.h, and
 * sizes, transparency and colours are taken from the Picture that the catalogue returns. The piece
 * tests go from the general to the exact: format and opaque area, centring, the shading of one
 * block, equality with freshly drawn files, and last the shape each index shows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "assets/catalogue.h"
#include "file_headers.h"
#include "piece_pictures.h"

namespace velmira {
namespace {

using test::ReadBmpHeader;
using test::ReadJpegFrame;

const AssetCatalogue& Catalogue() {
  static const AssetCatalogue catalogue;
  return catalogue;
}

int TransparentCount(const Picture& picture) {
  return static_cast<int>(std::count_if(picture.pixels.begin(), picture.pixels.end(),
                                        [](std::uint32_t p) { return p >> 24 == 0; }));
}

// A failed ASSERT leaves only this helper, not the calling test. That is enough to keep an empty
// frame from being dereferenced, while the caller still goes on to its own checks.
void ExpectBaselineJpeg(std::span<const std::uint8_t> file, int width, int height) {
  const auto frame = ReadJpegFrame(file);
  ASSERT_TRUE(frame.has_value());
  EXPECT_TRUE(frame->jfif);
  EXPECT_EQ(frame->startOfFrame, 0xC0);  // baseline, not progressive
  EXPECT_EQ(frame->width, width);
  EXPECT_EQ(frame->height, height);
  ASSERT_EQ(frame->components, 3);
  // The high half is the horizontal factor and the low half the vertical one. With 0x11 for the
  // other two components, one chroma sample covers 2 x 2 pixels.
  EXPECT_EQ(frame->sampling[0], 0x22);  // luma 2 x 2
  EXPECT_EQ(frame->sampling[1], 0x11);
  EXPECT_EQ(frame->sampling[2], 0x11);
}

TEST(Photos, AreOpaqueBaselineJpegsOfThePanelSize) {
  for (int i = 0; i < PhotoCount; ++i) {
    SCOPED_TRACE(i);
    ExpectBaselineJpeg(AssetCatalogue::PhotoFile(i), 300, 550);
    const Picture& photo = Catalogue().Photo(i);
    EXPECT_EQ(photo.width, 300);
    EXPECT_EQ(photo.height, 550);
    EXPECT_EQ(TransparentCount(photo), 0);
  }
  // PhotoCount is the first index past the end, so this pins the upper bound.
  EXPECT_THROW(Catalogue().Photo(PhotoCount), std::out_of_range);
}

TEST(Photos, AreTenDifferentPictures) {
  // Starting j after i compares each pair once and never a photo with itself; ten photos make 45
  // pairs.
  for (int i = 0; i < PhotoCount; ++i)
    for (int j = i + 1; j < PhotoCount; ++j)
      EXPECT_NE(Catalogue().Photo(i).pixels, Catalogue().Photo(j).pixels) << i << " " << j;
}

TEST(TitlePicture, IsAnOpaqueBaselineJpegNamedTitle) {
  EXPECT_EQ(AssetCatalogue::KorvanName(TitlePicture), "Title");
  ExpectBaselineJpeg(AssetCatalogue::KorvanFile(TitlePicture), 403, 254);
  const Picture& title = Catalogue().Korvan(TitlePicture);
  EXPECT_EQ(title.width, 403);
  EXPECT_EQ(title.height, 254);
  EXPECT_EQ(TransparentCount(title), 0);
}

TEST(PiecePictures, AreNamed24BitBitmapsWithABlackKey) {
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    // Names count from 1 and indices from 0, so index 2 is Fig3.
    EXPECT_EQ(AssetCatalogue::KorvanName(i), "Fig" + std::to_string(i + 1));
    const auto header = ReadBmpHeader(AssetCatalogue::KorvanFile(i));
    EXPECT_EQ(header.infoSize, 40u);  // BITMAPINFOHEADER
    EXPECT_EQ(header.bitsPerPixel, 24);
    EXPECT_EQ(header.compression, 0u);
    EXPECT_EQ(header.width, 100);
    EXPECT_EQ(header.height, 100);
    const Picture& piece = Catalogue().Korvan(i);
    ASSERT_EQ(piece.width, 100);
    ASSERT_EQ(piece.height, 100);
    // Four blocks of 25 x 25 are drawn; the rest is the transparent black ground.
    EXPECT_EQ(TransparentCount(piece), 100 * 100 - 4 * 25 * 25);
    for (std::uint32_t p : piece.pixels) {
      if (p >> 24 == 0) {
        // The whole pixel must be 0, so the colour under the zero alpha is black as well.
        EXPECT_EQ(p, 0u);
      }
    }
  }
}

TEST(PiecePictures, AreCentredToWithinTwoPixels) {
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    const Picture& piece = Catalogue().Korvan(i);
    int left = 100, right = -1, top = 100, bottom = -1;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x)
        if (piece.At(x, y) >> 24) {
          left = std::min(left, x);
          right = std::max(right, x);
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        }
    // The margins are left on one side and 99 - right on the other. A piece on columns 12..86 has
    // margins 12 and 13, which differ by 1 and pass.
    EXPECT_LE(std::abs(left - (99 - right)), 2);
    EXPECT_LE(std::abs(top - (99 - bottom)), 2);
  }
}

// The square (Fig3) fills 25..74 both ways: four blocks with a 21 x 21 face of (160,160,0),
// two light pixels (192,192,0) along the top and left and two dark (133,133,0) along the
// bottom and right; the top-right corner pair is dark, the bottom-left pair light.
TEST(PiecePictures, SquareShowsBevelledBlocksInTheGameShades) {
  const Picture& square = Catalogue().Korvan(2);
  constexpr std::uint32_t face = 0xFFA0A000, light = 0xFFC0C000, dark = 0xFF858500;
  struct Case {
    int x, y;
    std::uint32_t pixel;
  };
  // The block origins lie 25 apart, and the offsets in the cases run from 0 to 24 within a block.
  // Offset (12, 23) in the block at (50, 50) is picture pixel (62, 73), part of the dark bottom
  // edge.
  for (const int bx : {25, 50}) {
    for (const int by : {25, 50}) {
      for (const Case& c :
           {Case{2, 2, face}, Case{22, 22, face}, Case{12, 0, light}, Case{12, 1, light},
            Case{0, 12, light}, Case{1, 12, light}, Case{12, 23, dark}, Case{12, 24, dark},
            Case{23, 12, dark}, Case{24, 12, dark}, Case{0, 0, light}, Case{24, 0, dark},
            Case{23, 1, dark}, Case{23, 0, light}, Case{0, 24, light}, Case{1, 23, light},
            Case{1, 24, dark}, Case{24, 24, dark}}) {
        EXPECT_EQ(square.At(bx + c.x, by + c.y), c.pixel)
            << "block " << bx << "," << by << " pixel " << c.x << "," << c.y;
      }
    }
  }
  // Columns 24 and 75 are the first ones outside the square on either side.
  EXPECT_EQ(square.At(24, 50), 0u);
  EXPECT_EQ(square.At(75, 50), 0u);
}

// One source of truth: the committed pictures are what the game's shape and colour
// tables draw today. After a change to either, rerun velmira-make-pieces.
TEST(PiecePictures, MatchTheGameTables) {
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    const auto& entry = PiecePictureEntries[static_cast<std::size_t>(i)];
    EXPECT_EQ(AssetCatalogue::KorvanName(i), entry.name);
    // The expected file is built in memory and compared whole, so a difference in the header fails
    // just as one in the pixels does.
    const auto expected = Bmp24(PiecePicturePixels(entry), 100, 100);
    const auto committed = AssetCatalogue::KorvanFile(i);
    EXPECT_TRUE(std::equal(committed.begin(), committed.end(), expected.begin(), expected.end()));
  }
}

// Which kind each picture shows and how it lies, read from the picture itself: the block
// grid of the picture's opaque cells, top row first.
TEST(PiecePictures, ShowTheKindAndPoseTheirEntryNames) {
  struct Case {
    int index;
    std::uint32_t face;
    const char* blocks;  // rows of the piece's bounding box, '/' between rows
  };
  for (const Case& c : {Case{0, 0xFF00A0A0, ".XX/XX."}, Case{1, 0xFF787878, "X./XX/X."},
                        Case{2, 0xFFA0A000, "XX/XX"}, Case{3, 0xFFA000A0, "XX/.X/.X"},
                        Case{4, 0xFF00A000, "X/X/X/X"}, Case{5, 0xFF0078A0, "XX./.XX"},
                        Case{6, 0xFFA00000, "XX/X./X."}}) {
    SCOPED_TRACE(c.index);
    const Picture& piece = Catalogue().Korvan(c.index);
    // The top-left corner of the opaque box anchors the block grid; the case text supplies its
    // width and height.
    int left = 100, top = 100;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x)
        if (piece.At(x, y) >> 24) {
          left = std::min(left, x);
          top = std::min(top, y);
        }
    std::string seen;
    std::string_view rows = c.blocks;
    // The first row gives the width and the slashes give the height: "XX./.XX" has its first slash
    // at 3, so it is 3 wide and 2 high.
    const int width =
        static_cast<int>(rows.find('/') == std::string_view::npos ? rows.size() : rows.find('/'));
    const int height = static_cast<int>(std::count(rows.begin(), rows.end(), '/')) + 1;
    for (int r = 0; r < height; ++r) {
      if (r) seen += '/';
      for (int col = 0; col < width; ++col) {
        // Offset 12 is the middle of a 25-pixel block, well inside the face and clear of the
        // two-pixel bevels.
        const std::uint32_t centre = piece.At(left + 25 * col + 12, top + 25 * r + 12);
        // A colour that is neither face nor ground becomes '?', which matches no case and shows up
        // in the failure text.
        seen += centre == c.face ? 'X' : (centre == 0 ? '.' : '?');
      }
    }
    EXPECT_EQ(seen, c.blocks);
  }
}

}  // namespace
}  // namespace velmira
