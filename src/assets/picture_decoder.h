#pragma once

// Turns an embedded picture file (JPEG, PNG or BMP) into 0xAARRGGBB pixels.

#include <cstdint>
#include <span>
#include <string_view>

#include "assets/catalogue.h"

namespace velmira {

// Throws std::runtime_error naming `what` when the bytes are not a picture it can read.
Picture DecodePicture(std::span<const std::uint8_t> file, std::string_view what);

// Makes every pixel of the colour 0xRRGGBB transparent, keeping its colour.
void MakeColourTransparent(Picture& picture, std::uint32_t rgb);

}  // namespace velmira
