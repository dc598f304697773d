#pragma once

// The embedded face, rasterised once per glyph and size: a frame never rasterises a glyph
// that an earlier text already needed.

#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

namespace velmira {

struct FontKey {
  bool bold = false;
  int pixelSize = 0;

  bool operator==(const FontKey&) const = default;
};

// The pixel size of a point size on a 96 dpi screen: points × 96 / 72 to the nearest pixel,
// halves up (points × 4 / 3 never ends in a half, so no size depends on which way they go).
constexpr int PointsToPixels(int points) {
  return (points * 96 + 36) / 72;
}

struct FontMetrics {
  int ascent = 0;           // baseline below the top of a text line
  int height = 0;           // ascent and descent together
  int underlineOffset = 0;  // top of the underline below the baseline
  int underlineThickness = 1;
};

// Coverage 0 .. 255 per pixel, placed relative to the pen on the baseline.
struct GlyphImage {
  int left = 0;
  int top = 0;  // rows above the baseline
  int width = 0;
  int height = 0;
  int advance = 0;
  std::vector<std::uint8_t> coverage;
};

class FontCache {
 public:
  // The regular and bold faces of the catalogue.
  FontCache();
  FontCache(std::span<const std::uint8_t> regular, std::span<const std::uint8_t> bold);
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  // A face that could not be read draws nothing and measures 0.
  const FontMetrics& Metrics(FontKey key);
  const GlyphImage& Glyph(FontKey key, char32_t code);
  // How many glyph images were made so far.
  int Rasterised() const { return rasterised_; }

 private:
  struct Face;
  Face* FaceFor(FontKey key);
  GlyphImage Rasterise(FontKey key, char32_t code);

  std::unique_ptr<Face> faces_[2];
  std::unordered_map<std::uint64_t, FontMetrics> metrics_;
  std::unordered_map<std::uint64_t, GlyphImage> glyphs_;
  int rasterised_ = 0;
};

}  // namespace velmira
