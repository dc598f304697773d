#include "assets/jpeg_decoder.h"

#include <bit>
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <limits>

// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

#ifndef JCS_ALPHA_EXTENSIONS
#error "the JPEG decoder must be libjpeg-turbo (for its 32-bit output formats)"
#endif

namespace velmira {

namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return.
struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf escape;
  char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void OnError(j_common_ptr info) {
  auto* errors = reinterpret_cast<ErrorManager*>(info->err);
  (*info->err->format_message)(info, errors->message);
  std::longjmp(errors->escape, 1);
}

// Warnings are counted and turned into a failure below, never printed.
void OnMessage(j_common_ptr) {}

// Bytes in memory order B, G, R, A read as a little-endian word give 0xAARRGGBB.
constexpr J_COLOR_SPACE WordOrder =
    std::endian::native == std::endian::little ? JCS_EXT_BGRA : JCS_EXT_ARGB;

// Only trivially destructible objects live in this frame, so the longjmp out of the
// library skips no destructor. The picture belongs to the caller.
bool Decode(const std::uint8_t* data, unsigned long size, Picture& picture, ErrorManager& errors) {
  jpeg_decompress_struct info;
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = OnError;
  errors.base.output_message = OnMessage;
  if (setjmp(errors.escape)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, data, size);
  jpeg_read_header(&info, TRUE);
  info.out_color_space = WordOrder;
  jpeg_start_decompress(&info);
  picture.width = static_cast<int>(info.output_width);
  picture.height = static_cast<int>(info.output_height);
  picture.pixels.resize(static_cast<std::size_t>(info.output_width) * info.output_height);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = reinterpret_cast<JSAMPROW>(
        picture.pixels.data() + std::size_t{info.output_scanline} * info.output_width);
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  // A damaged file still "decodes", with grey where data is missing; an embedded picture
  // like that is a broken build, not something to show.
  const bool clean = errors.base.num_warnings == 0;
  if (!clean) (*errors.base.format_message)(reinterpret_cast<j_common_ptr>(&info), errors.message);
  jpeg_destroy_decompress(&info);
  return clean;
}

}  // namespace

bool DecodeJpeg(std::span<const std::uint8_t> file, Picture& picture, std::string& error) {
  if (file.size() > std::numeric_limits<unsigned long>::max()) {
    error = "too large";
    return false;
  }
  ErrorManager errors{};
  if (Decode(file.data(), static_cast<unsigned long>(file.size()), picture, errors)) return true;
  error = errors.message;
  return false;
}

}  // namespace velmira
