#pragma once

// JPEG pictures decode with libjpeg-turbo: the photographs make up nearly all of the
// start-up decoding, and it writes 0xAARRGGBB words straight into the picture.

#include <cstdint>
#include <span>
#include <string>

#include "assets/catalogue.h"

namespace velmira {

// False, with the decoder's message in `error`, when the bytes are not a readable JPEG.
bool DecodeJpeg(std::span<const std::uint8_t> file, Picture& picture, std::string& error);

}  // namespace velmira
