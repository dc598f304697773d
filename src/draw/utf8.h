#pragma once

#include <cstddef>
#include <string_view>

namespace velmira {

// The code point at pos in UTF-8 text, moving pos past it. A byte that starts no valid
// sequence stands for itself, so Latin-1 text still shows.
inline char32_t NextCodePoint(std::string_view text, std::size_t& pos) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(pos);
  std::size_t extra = 0;
  char32_t code = lead;
  if (lead >= 0xC0 && lead < 0xE0) extra = 1, code = lead & 0x1F;
  if (lead >= 0xE0 && lead < 0xF0) extra = 2, code = lead & 0x0F;
  if (lead >= 0xF0 && lead < 0xF8) extra = 3, code = lead & 0x07;
  bool valid = pos + extra < text.size();
  for (std::size_t i = 1; valid && i <= extra; ++i) {
    valid = (byte(pos + i) & 0xC0) == 0x80;
    code = (code << 6) | (byte(pos + i) & 0x3F);
  }
  if (!valid) {
    ++pos;
    return lead;
  }
  pos += 1 + extra;
  return code;
}

}  // namespace velmira
