#pragma once

// Everything the game shows or plays is compiled into the program; this is the catalogue.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/pixels.h"

namespace velmira {

// Pixels are 0xAARRGGBB: alpha 0xFF is drawn, alpha 0 is transparent. Photographs and the
// title are opaque; the piece pictures carry alpha 0 on their black ground; glyphs carry
// their mask.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;

  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

enum class ButtonGlyph { Start, FullScreen, Help, Exit };

inline constexpr int PhotoCount = 10;
inline constexpr int KorvanCount = 8;  // Fig1 .. Fig7, then Title
inline constexpr int TitlePicture = 7;
inline constexpr int GlyphCount = 4;

class AssetCatalogue {
 public:
  // Decodes every embedded picture once: the photographs when first asked for, since only
  // the play screen shows them, one level at a time; the others at once, for the first frame.
  // Throws std::runtime_error if one cannot be decoded, which only a broken build can cause.
  // Not for use from several threads at once.
  AssetCatalogue();

  const Picture& Photo(int index) const;   // PhotoImageList 0 .. 9
  const Picture& Korvan(int index) const;  // KorvanImageList 0 .. 7
  const Picture& Glyph(int index) const;   // GlImageList 0 .. 3, 16 x 16 with mask
  const Picture& ButtonGlyphOf(ButtonGlyph button) const;

  // The complete WAV file of a cue, looked up ignoring case; empty when there is none.
  static std::span<const std::uint8_t> Cue(std::string_view name);
  // TrueType bytes of the face the screens ask for as "Curier".
  static std::span<const std::uint8_t> FontRegular();
  static std::span<const std::uint8_t> FontBold();

  // The name stored with a KorvanImageList entry: "Fig1" .. "Fig7", then "Title".
  static std::string_view KorvanName(int index);
  // The files as carried in the program, before decoding; empty for an unknown index.
  static std::span<const std::uint8_t> PhotoFile(int index);
  static std::span<const std::uint8_t> KorvanFile(int index);
  static std::span<const std::uint8_t> ButtonGlyphFile(ButtonGlyph button);

 private:
  mutable std::array<std::optional<Picture>, PhotoCount> photos_;
  std::vector<Picture> korvan_;
  std::vector<Picture> glyphs_;
  std::vector<Picture> buttonGlyphs_;
};

}  // namespace velmira
