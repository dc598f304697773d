#pragma once

// The asset files compiled into the program by the velmira-embed build step.

#include <cstdint>
#include <span>
#include <string_view>

namespace velmira {

struct EmbeddedFile {
  std::string_view path;  // relative to assets/, e.g. "cues/Drop.wav"
  std::span<const std::uint8_t> bytes;
};

std::span<const EmbeddedFile> EmbeddedFiles();

// The bytes of one embedded file; empty when no file has that path.
std::span<const std::uint8_t> EmbeddedFileBytes(std::string_view path);

}  // namespace velmira
