#pragma once

// A private copy of stb_image built without SIMD, as the browser build runs it.

#include <cstdint>
#include <span>
#include <vector>

namespace velmira::test {

// 0xAARRGGBB pixels; empty when the bytes are no picture.
std::vector<std::uint32_t> DecodeWithoutSimd(std::span<const std::uint8_t> file);

}  // namespace velmira::test
