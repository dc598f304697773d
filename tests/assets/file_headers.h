/*
 * Pulls single header values out of BMP and JPEG bytes, so that tests can check a file's format
 * without decoding its pixels. U32, U16 and Tag read at a byte offset, and the offset plus the
 * field size must lie inside the span. ReadBmpHeader applies the number readers at fixed offsets,
 * while ReadJpegFrame steps from segment to segment until it meets a frame header.
 */
#pragma once

// Little readers for the headers of the embedded files.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace velmira::test {

inline std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
  // The top byte is widened first because a byte promotes to signed int, where 0x80 << 24 does not
  // fit.
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
inline std::uint16_t U16(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}
inline std::string Tag(std::span<const std::uint8_t> b, std::size_t at, std::size_t n = 4) {
  return std::string(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at + n));
}

struct BmpHeader {
  std::uint32_t infoSize;
  std::int32_t width;
  std::int32_t height;
  std::uint16_t bitsPerPixel;
  std::uint32_t compression;
};

inline BmpHeader ReadBmpHeader(std::span<const std::uint8_t> b) {
  // Offsets count from the start of the file, whose own header takes the first 14 bytes.
  return {U32(b, 14), static_cast<std::int32_t>(U32(b, 18)), static_cast<std::int32_t>(U32(b, 22)),
          U16(b, 28), U32(b, 30)};
}

struct JpegFrame {
  bool jfif = false;
  int startOfFrame = -1;  // 0xC0 for baseline
  int width = 0;
  int height = 0;
  int components = 0;
  int sampling[3] = {};  // horizontal << 4 | vertical, per component
};

// Walks the markers up to the first frame header.
inline std::optional<JpegFrame> ReadJpegFrame(std::span<const std::uint8_t> b) {
  if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) return std::nullopt;
  JpegFrame frame;
  std::size_t at = 2;
  while (at + 4 <= b.size()) {
    if (b[at] != 0xFF) return std::nullopt;
    const int marker = b[at + 1];
    // The length is big-endian and counts its own two bytes but not the marker: 16 means 14 bytes
    // of payload and a step of 18.
    const std::size_t length = static_cast<std::size_t>(b[at + 2] << 8 | b[at + 3]);
    if (at + 2 + length > b.size()) return std::nullopt;
    const auto segment = b.subspan(at + 4, length - 2);
    if (marker == 0xE0 && segment.size() >= 5 && Tag(segment, 0, 5) == std::string("JFIF\0", 5))
      frame.jfif = true;
    // C4, C8 and CC fall in this range but are not frame headers.
    if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
      frame.startOfFrame = marker;
      frame.height = segment[1] << 8 | segment[2];
      frame.width = segment[3] << 8 | segment[4];
      frame.components = segment[5];
      for (int c = 0; c < frame.components && c < 3; ++c)
        frame.sampling[c] = segment[6 + 3 * c + 1];
      return frame;
    }
    at += 2 + length;
  }
  return std::nullopt;
}

}  // namespace velmira::test
