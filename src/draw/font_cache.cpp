#include "draw/font_cache.h"

#include <ft2build.h>

#include <algorithm>
#include FT_FREETYPE_H

#include "assets/catalogue.h"

namespace velmira {

namespace {

// Hinted, antialiased glyphs: the hinting keeps stems on whole pixels at these small sizes,
// the coverage smooths the curves against the dark ground.
constexpr FT_Int32 LoadFlags = FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL;
constexpr FT_Render_Mode RenderMode = FT_RENDER_MODE_NORMAL;

std::uint64_t PackKey(FontKey key, char32_t code = 0) {
  return (static_cast<std::uint64_t>(code) << 32) | (static_cast<std::uint64_t>(key.bold) << 31) |
         static_cast<std::uint32_t>(key.pixelSize & 0x7FFFFFFF);
}

int Round26Dot6(FT_Pos value) {
  return static_cast<int>((value + 32) >> 6);
}

}  // namespace

struct FontCache::Library {
  FT_Library handle = nullptr;
  Library() {
    if (FT_Init_FreeType(&handle) != 0) handle = nullptr;
  }
  ~Library() {
    if (handle) FT_Done_FreeType(handle);
  }
};

struct FontCache::Face {
  FT_Face handle = nullptr;
  int pixelSize = 0;  // the size last set on the face
  Face(FT_Library library, std::span<const std::uint8_t> bytes) {
    if (!library || bytes.empty()) return;
    if (FT_New_Memory_Face(library, bytes.data(), static_cast<FT_Long>(bytes.size()), 0, &handle) !=
        0)
      handle = nullptr;
  }
  ~Face() {
    if (handle) FT_Done_Face(handle);
  }
};

FontCache::FontCache() : FontCache(AssetCatalogue::FontRegular(), AssetCatalogue::FontBold()) {}

FontCache::FontCache(std::span<const std::uint8_t> regular, std::span<const std::uint8_t> bold)
    : library_(std::make_unique<Library>()) {
  faces_[0] = std::make_unique<Face>(library_->handle, regular);
  faces_[1] = std::make_unique<Face>(library_->handle, bold);
}

FontCache::~FontCache() {
  // Faces go before the library that made them.
  faces_[0].reset();
  faces_[1].reset();
}

bool FontCache::Loaded(bool bold) const {
  return faces_[bold ? 1 : 0]->handle != nullptr;
}

FontCache::Face* FontCache::FaceFor(FontKey key) {
  Face* face = faces_[key.bold ? 1 : 0].get();
  if (!face->handle || key.pixelSize <= 0) return nullptr;
  if (face->pixelSize != key.pixelSize) {
    if (FT_Set_Pixel_Sizes(face->handle, 0, static_cast<FT_UInt>(key.pixelSize)) != 0)
      return nullptr;
    face->pixelSize = key.pixelSize;
  }
  return face;
}

const FontMetrics& FontCache::Metrics(FontKey key) {
  const auto found = metrics_.find(PackKey(key));
  if (found != metrics_.end()) return found->second;
  FontMetrics metrics;
  if (Face* face = FaceFor(key)) {
    const FT_Size_Metrics& m = face->handle->size->metrics;
    metrics.ascent = Round26Dot6(m.ascender);
    metrics.height = Round26Dot6(m.ascender - m.descender);
    const FT_Pos position = FT_MulFix(face->handle->underline_position, m.y_scale);
    const FT_Pos thickness = FT_MulFix(face->handle->underline_thickness, m.y_scale);
    metrics.underlineThickness = std::max(1, Round26Dot6(thickness));
    metrics.underlineOffset = Round26Dot6(-position) - metrics.underlineThickness / 2;
  }
  return metrics_.emplace(PackKey(key), metrics).first->second;
}

const GlyphImage& FontCache::Glyph(FontKey key, char32_t code) {
  const std::uint64_t packed = PackKey(key, code);
  const auto found = glyphs_.find(packed);
  if (found != glyphs_.end()) return found->second;
  return glyphs_.emplace(packed, Rasterise(key, code)).first->second;
}

GlyphImage FontCache::Rasterise(FontKey key, char32_t code) {
  GlyphImage image;
  Face* face = FaceFor(key);
  if (!face) return image;
  FT_Face handle = face->handle;
  if (FT_Load_Char(handle, code, LoadFlags) != 0) return image;
  if (FT_Render_Glyph(handle->glyph, RenderMode) != 0) return image;
  ++rasterised_;
  const FT_GlyphSlot slot = handle->glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  image.left = slot->bitmap_left;
  image.top = slot->bitmap_top;
  image.width = static_cast<int>(bitmap.width);
  image.height = static_cast<int>(bitmap.rows);
  image.advance = Round26Dot6(slot->advance.x);
  image.coverage.resize(static_cast<std::size_t>(image.width) * image.height);
  for (int y = 0; y < image.height; ++y) {
    const unsigned char* row = bitmap.buffer + static_cast<long>(y) * bitmap.pitch;
    for (int x = 0; x < image.width; ++x) {
      const bool mono = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
      const int value = mono ? ((row[x >> 3] >> (7 - (x & 7))) & 1) * 255 : row[x];
      image.coverage[static_cast<std::size_t>(y) * image.width + x] =
          static_cast<std::uint8_t>(value);
    }
  }
  return image;
}

}  // namespace velmira
