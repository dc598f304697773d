/*
 * Decodes a JPEG from memory through stb_image's plain C paths and repacks the result as
 * 0xAARRGGBB pixels.
 */
#include "scalar_decoder.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_NO_SIMD
#include <stb_image.h>

namespace velmira::test {

std::vector<std::uint32_t> DecodeWithoutSimd(std::span<const std::uint8_t> file) {
  int width = 0, height = 0, channels = 0;
  // The 4 requests RGBA whatever the file holds; the loop below relies on four bytes a pixel.
  stbi_uc* rgba = stbi_load_from_memory(file.data(), static_cast<int>(file.size()), &width, &height,
                                        &channels, 4);
  if (!rgba) return {};
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    const stbi_uc* p = rgba + 4 * i;
    // Bytes 1, 2, 3, 255 become 0xFF010203.
    pixels[i] = static_cast<std::uint32_t>(p[3]) << 24 | static_cast<std::uint32_t>(p[0]) << 16 |
                static_cast<std::uint32_t>(p[1]) << 8 | p[2];
  }
  stbi_image_free(rgba);
  return pixels;
}

}  // namespace velmira::test
