#include "assets/picture_decoder.h"

#include <stb_image.h>

#include <climits>
#include <memory>
#include <stdexcept>
#include <string>

namespace velmira {

namespace {

// stb_image decodes a JPEG cut off in its scan as if the rest were blank, so a JPEG must
// end in its end-of-image marker.
bool IsCutOffJpeg(std::span<const std::uint8_t> file) {
  const bool jpeg = file.size() >= 2 && file[0] == 0xFF && file[1] == 0xD8;
  return jpeg && (file.size() < 4 || file[file.size() - 2] != 0xFF || file.back() != 0xD9);
}

// stb_image reads a cut-off bitmap as if the missing pixels were black, so the file's
// length is held to the one its header states.
bool IsCutOffBitmap(std::span<const std::uint8_t> file) {
  if (file.size() < 6 || file[0] != 'B' || file[1] != 'M') return false;
  const std::uint32_t stated =
      file[2] | file[3] << 8 | file[4] << 16 | static_cast<std::uint32_t>(file[5]) << 24;
  return stated > file.size();
}

}  // namespace

Picture DecodePicture(std::span<const std::uint8_t> file, std::string_view what) {
  if (file.empty() || file.size() > static_cast<std::size_t>(INT_MAX))
    throw std::runtime_error("embedded picture " + std::string(what) + " is missing");
  if (IsCutOffJpeg(file) || IsCutOffBitmap(file))
    throw std::runtime_error("embedded picture " + std::string(what) + " is cut off");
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
