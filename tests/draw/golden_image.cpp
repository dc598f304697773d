/*
 * Reads PPM and PNG files into RgbImage and writes RgbImage as PNG. Both readers yield the same
 * tightly packed three-byte layout, which lets frames of either origin be compared with ==. A file
 * that cannot be read or decoded gives nullopt.
 */
#include "golden_image.h"

#include <fstream>
#include <iterator>
#include <string>

// Private copies of the stb coders, so that they meet no other copy in the program.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image.h>
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace velmira::test {

std::optional<RgbImage> ReadPpm(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  RgbImage image;
  int maxValue = 0;
  if (!(in >> magic >> image.width >> image.height >> maxValue) || magic != "P6" || maxValue != 255)
    return std::nullopt;
  // Reading maxValue stops in front of this blank; left in place, it would shift the pixel data by
  // one byte.
  in.get();  // the one blank after the header
  image.rgb.resize(static_cast<std::size_t>(image.width) * image.height * 3);
  // A file that ends early fails the read, so a truncated frame is not returned.
  if (!in.read(reinterpret_cast<char*>(image.rgb.data()),
               static_cast<std::streamsize>(image.rgb.size())))
    return std::nullopt;
  return image;
}

std::optional<RgbImage> ReadPng(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
  int width = 0, height = 0, channels = 0;
  // The 3 forces RGB output even if the PNG has an alpha channel.
  unsigned char* pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()),
                                                &width, &height, &channels, 3);
  if (!pixels) return std::nullopt;
  // The pixels are copied into the vector before stb's buffer is freed.
  RgbImage image{width, height, {pixels, pixels + static_cast<std::size_t>(width) * height * 3}};
  stbi_image_free(pixels);
  return image;
}

bool WritePng(const std::filesystem::path& path, const RgbImage& image) {
  return stbi_write_png(path.c_str(), image.width, image.height, 3, image.rgb.data(),
                        image.width * 3) != 0;
}

}  // namespace velmira::test
