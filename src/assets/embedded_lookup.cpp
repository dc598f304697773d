/*
 * Finds an embedded file by comparing paths one by one, case included.
 */
#include "assets/embedded_files.h"

namespace velmira {

std::span<const std::uint8_t> EmbeddedFileBytes(std::string_view path) {
  for (const EmbeddedFile& file : EmbeddedFiles()) {
    if (file.path == path) return file.bytes;
  }
  return {};
}

}  // namespace velmira
