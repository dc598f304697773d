#include "assets/catalogue.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "assets/embedded_files.h"

// Placeholder until the embedded assets exist: blank pictures of the right sizes.

namespace velmira {

namespace {

Picture Blank(int width, int height, std::uint32_t pixel) {
  return Picture{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, pixel)};
}

}  // namespace

AssetCatalogue::AssetCatalogue() {
  for (int i = 0; i < PhotoCount; ++i) photos_.push_back(Blank(300, 550, 0xFF404040));
  for (int i = 0; i < TitlePicture; ++i) korvan_.push_back(Blank(100, 100, 0));
  korvan_.push_back(Blank(403, 254, 0xFF202020));
  for (int i = 0; i < GlyphCount; ++i) glyphs_.push_back(Blank(16, 16, 0));
  for (int i = 0; i < 4; ++i) buttonGlyphs_.push_back(Blank(16, 16, 0));
}

const Picture& AssetCatalogue::Photo(int index) const { return photos_.at(index); }
const Picture& AssetCatalogue::Korvan(int index) const { return korvan_.at(index); }
const Picture& AssetCatalogue::Glyph(int index) const { return glyphs_.at(index); }
const Picture& AssetCatalogue::ButtonGlyphOf(ButtonGlyph button) const {
  return buttonGlyphs_.at(static_cast<int>(button));
}

std::span<const std::uint8_t> AssetCatalogue::Cue(std::string_view name) {
  struct CueFile {
    std::string_view name;
    std::string_view path;
  };
  static constexpr std::array<CueFile, 4> cues{{{"row", "cues/row.wav"},
                                                {"Drop", "cues/Drop.wav"},
                                                {"rotate", "cues/rotate.wav"},
                                                {"move", "cues/move.wav"}}};
  const auto sameIgnoringCase = [](std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](unsigned char x, unsigned char y) {
      return std::tolower(x) == std::tolower(y);
    });
  };
  for (const CueFile& cue : cues) {
    if (sameIgnoringCase(cue.name, name)) return EmbeddedFileBytes(cue.path);
  }
  return {};
}

std::span<const std::uint8_t> AssetCatalogue::FontRegular() {
  return EmbeddedFileBytes("font/LiberationMono-Regular.ttf");
}

std::span<const std::uint8_t> AssetCatalogue::FontBold() {
  return EmbeddedFileBytes("font/LiberationMono-Bold.ttf");
}

}  // namespace velmira
