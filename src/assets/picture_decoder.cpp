#include "assets/picture_decoder.h"

#include <stb/stb_image.h>

#include <climits>
#include <memory>
#include <stdexcept>
#include <string>

namespace velmira {

Picture DecodePicture(std::span<const std::uint8_t> file, std::string_view what) {
  if (file.empty() || file.size() > static_cast<std::size_t>(INT_MAX))
    throw std::runtime_error("embedded picture " + std::string(what) + " is missing");
  int width = 0;
  int height = 0;
  int channels = 0;
  const std::unique_ptr<stbi_uc, void (*)(void*)> rgba(
      stbi_load_from_memory(file.data(), static_cast<int>(file.size()), &width, &height, &channels,
                            4),
      stbi_image_free);
  if (!rgba) {
    throw std::runtime_error("embedded picture " + std::string(what) +
                             " cannot be decoded: " + stbi_failure_reason());
  }
  Picture picture{width, height, {}};
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  picture.pixels.resize(count);
  const stbi_uc* p = rgba.get();
  for (std::size_t i = 0; i < count; ++i, p += 4) {
    picture.pixels[i] = static_cast<std::uint32_t>(p[3]) << 24 |
                        static_cast<std::uint32_t>(p[0]) << 16 |
                        static_cast<std::uint32_t>(p[1]) << 8 | p[2];
  }
  return picture;
}

void MakeColourTransparent(Picture& picture, std::uint32_t rgb) {
  for (std::uint32_t& pixel : picture.pixels) {
    if ((pixel & 0xFFFFFFu) == rgb) pixel &= 0xFFFFFFu;
  }
}

}  // namespace velmira
