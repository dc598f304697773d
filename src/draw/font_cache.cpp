#include "draw/font_cache.h"

// stb_truetype's own code, kept to this file: the plain rasteriser needs only sqrt, floor,
// ceil and fabs, which give the same bits on every platform.
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

#include <algorithm>

#include "assets/catalogue.h"

namespace velmira {

namespace {

std::uint64_t PackKey(FontKey key, char32_t code = 0) {
  return (static_cast<std::uint64_t>(code) << 32) | (static_cast<std::uint64_t>(key.bold) << 31) |
         static_cast<std::uint32_t>(key.pixelSize & 0x7FFFFFFF);
}

std::uint32_t BigEndian32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
}

// stb_truetype trusts the font's table directory; a face is handed to it only when every
// table the directory names lies inside the bytes.
bool TablesInside(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 12) return false;
  const std::size_t tables = static_cast<std::size_t>(bytes[4]) << 8 | bytes[5];
  if (12 + 16 * tables > bytes.size()) return false;
  for (std::size_t i = 0; i < tables; ++i) {
    const std::uint8_t* entry = bytes.data() + 12 + 16 * i;
    const std::uint64_t offset = BigEndian32(entry + 8);
    const std::uint64_t length = BigEndian32(entry + 12);
    if (offset + length > bytes.size()) return false;
  }
  return true;
}

// Font units to whole pixels, rounded half up, in integers so no platform can round it
// differently.
int UnitsToPixels(int units, int pixelSize, int unitsPerEm) {
  const std::int64_t scaled = static_cast<std::int64_t>(units) * pixelSize;
  const std::int64_t twice = 2 * scaled + unitsPerEm;
  const std::int64_t divisor = 2 * static_cast<std::int64_t>(unitsPerEm);
  return static_cast<int>(twice >= 0 ? twice / divisor : -((-twice + divisor - 1) / divisor));
}

std::int16_t BigEndian16(const std::uint8_t* p) {
  return static_cast<std::int16_t>(p[0] << 8 | p[1]);
}

}  // namespace

struct FontCache::Face {
  stbtt_fontinfo info{};
  bool loaded = false;
  int unitsPerEm = 0;
  Face(std::span<const std::uint8_t> bytes) {
    if (!TablesInside(bytes)) return;
    loaded = stbtt_InitFont(&info, bytes.data(), 0) != 0;
    if (!loaded) return;
    const std::uint32_t head = stbtt__find_table(info.data, 0, "head");
    unitsPerEm = head ? static_cast<std::uint16_t>(BigEndian16(info.data + head + 18)) : 0;
    loaded = unitsPerEm > 0;
  }
};

FontCache::FontCache() : FontCache(AssetCatalogue::FontRegular(), AssetCatalogue::FontBold()) {}

FontCache::FontCache(std::span<const std::uint8_t> regular, std::span<const std::uint8_t> bold) {
  faces_[0] = std::make_unique<Face>(regular);
  faces_[1] = std::make_unique<Face>(bold);
}

FontCache::~FontCache() = default;

bool FontCache::Loaded(bool bold) const {
  return faces_[bold ? 1 : 0]->loaded;
}

FontCache::Face* FontCache::FaceFor(FontKey key) {
  Face* face = faces_[key.bold ? 1 : 0].get();
  return face->loaded && key.pixelSize > 0 ? face : nullptr;
}

const FontMetrics& FontCache::Metrics(FontKey key) {
  const auto found = metrics_.find(PackKey(key));
  if (found != metrics_.end()) return found->second;
  FontMetrics metrics;
  if (Face* face = FaceFor(key)) {
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&face->info, &ascent, &descent, &lineGap);
    const auto pixels = [&](int units) {
      return UnitsToPixels(units, key.pixelSize, face->unitsPerEm);
    };
    metrics.ascent = pixels(ascent);
    metrics.height = metrics.ascent + pixels(-descent);
    // The underline's place and thickness stand in the font's "post" table.
    if (const std::uint32_t post = stbtt__find_table(face->info.data, 0, "post")) {
      const int position = BigEndian16(face->info.data + post + 8);
      const int thickness = BigEndian16(face->info.data + post + 10);
      metrics.underlineThickness = std::max(1, pixels(thickness));
      metrics.underlineOffset = pixels(-position) - metrics.underlineThickness / 2;
    }
  }
  return metrics_.emplace(PackKey(key), metrics).first->second;
}

const GlyphImage& FontCache::Glyph(FontKey key, char32_t code) {
  const std::uint64_t packed = PackKey(key, code);
  const auto found = glyphs_.find(packed);
  if (found != glyphs_.end()) return found->second;
  return glyphs_.emplace(packed, Rasterise(key, code)).first->second;
}

// Unhinted and antialiased, the pen on whole pixels: the outlines alone decide the pixels,
// so the same glyph comes out the same everywhere.
GlyphImage FontCache::Rasterise(FontKey key, char32_t code) {
  GlyphImage image;
  Face* face = FaceFor(key);
  if (!face) return image;
  const stbtt_fontinfo* info = &face->info;
  const int glyph = stbtt_FindGlyphIndex(info, static_cast<int>(code));
  ++rasterised_;
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(info, glyph, &advance, &bearing);
  image.advance = UnitsToPixels(advance, key.pixelSize, face->unitsPerEm);
  const float scale = stbtt_ScaleForMappingEmToPixels(info, static_cast<float>(key.pixelSize));
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBox(info, glyph, scale, scale, &x0, &y0, &x1, &y1);
  if (x1 <= x0 || y1 <= y0) return image;
  image.left = x0;
  image.top = -y0;
  image.width = x1 - x0;
  image.height = y1 - y0;
  image.coverage.resize(static_cast<std::size_t>(image.width) * image.height);
  stbtt_MakeGlyphBitmap(info, image.coverage.data(), image.width, image.height, image.width, scale,
                        scale, glyph);
  return image;
}

}  // namespace velmira
