#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "assets/catalogue.h"
#include "assets/picture_decoder.h"
#include "scalar_decoder.h"

namespace velmira {
namespace {

std::vector<std::uint8_t> Prefix(std::span<const std::uint8_t> file, std::size_t n) {
  return {file.begin(), file.begin() + static_cast<long>(n)};
}

// A damaged picture stops start-up with a message naming it, instead of ending the
// program inside the decoder or showing a half-grey photograph.
TEST(PictureDecoder, RefusesDamagedFilesWithAMessageNamingThem) {
  const auto photo = AssetCatalogue::PhotoFile(0);
  const auto piece = AssetCatalogue::KorvanFile(0);
  const std::vector<std::vector<std::uint8_t>> damaged{
      {},
      {0x12, 0x34, 0x56, 0x78},
      Prefix(photo, photo.size() / 2),  // cut off in the middle of the scan
      Prefix(photo, 20),                // cut off in the headers
      Prefix(piece, 60),                // a bitmap without its pixels
  };
  for (std::size_t i = 0; i < damaged.size(); ++i) {
    SCOPED_TRACE(i);
    try {
      DecodePicture(damaged[i], "photos/damaged.jpg");
      ADD_FAILURE() << "decoded a damaged file";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find("photos/damaged.jpg"), std::string::npos);
    }
  }
}

TEST(PictureDecoder, JpegPixelsComeOutAsOpaqueRgbWords) {
  const Picture photo = DecodePicture(AssetCatalogue::PhotoFile(9), "galaxy");
  ASSERT_EQ(photo.pixels.size(), 300u * 550u);
  // Deep space in the corner: nearly black, fully opaque.
  EXPECT_EQ(photo.At(0, 0) >> 24, 0xFFu);
  EXPECT_LT(photo.At(0, 0) & 0xFFFFFF, 0x404040u);
}

// The game decodes with SIMD where the processor has it, the browser build without; a frame is
// the same bytes on both only if every picture is.
TEST(PictureDecoder, JpegsDecodeToTheSameBytesWithAndWithoutSimd) {
  std::vector<std::span<const std::uint8_t>> jpegs;
  for (int i = 0; i < PhotoCount; ++i) jpegs.push_back(AssetCatalogue::PhotoFile(i));
  jpegs.push_back(AssetCatalogue::KorvanFile(TitlePicture));
  for (std::size_t i = 0; i < jpegs.size(); ++i) {
    SCOPED_TRACE(i);
    const Picture picture = DecodePicture(jpegs[i], "jpeg");
    const std::vector<std::uint32_t> scalar = test::DecodeWithoutSimd(jpegs[i]);
    ASSERT_EQ(scalar.size(), picture.pixels.size());
    EXPECT_TRUE(scalar == picture.pixels);
  }
}

}  // namespace
}  // namespace velmira
