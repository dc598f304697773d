#pragma once

// Reading and writing the frames of the golden tests: binary PPM from the replay driver,
// PNG for the references kept in the repository.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace velmira::test {

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // three bytes a pixel, rows top to bottom

  bool operator==(const RgbImage&) const = default;
};

std::optional<RgbImage> ReadPpm(const std::filesystem::path& path);
std::optional<RgbImage> ReadPng(const std::filesystem::path& path);
bool WritePng(const std::filesystem::path& path, const RgbImage& image);

}  // namespace velmira::test
