/*
 * Points the stderr descriptor at a temporary file, then restores it and replays or drops the
 * text.
 */
#include "platform/sdl/stderr_capture.h"

#include <unistd.h>

namespace velmira {

StderrCapture::StderrCapture() {
  held_ = std::tmpfile();
  if (!held_) return;
  // Earlier buffered text must reach the real stderr.
  std::fflush(stderr);
  saved_ = dup(STDERR_FILENO);
  if (saved_ < 0 || dup2(fileno(held_), STDERR_FILENO) < 0) {
    if (saved_ >= 0) close(saved_);
    saved_ = -1;
    std::fclose(held_);
    held_ = nullptr;
  }
}

void StderrCapture::PassOn() {
  End(true);
}
void StderrCapture::Discard() {
  End(false);
}

void StderrCapture::End(bool passOn) {
  if (!held_) return;
  std::fflush(stderr);
  dup2(saved_, STDERR_FILENO);
  close(saved_);
  if (passOn) {
    // The duplicated descriptor shares this file's offset, which the writes left at the end.
    std::rewind(held_);
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, held_)) > 0;)
      std::fwrite(buffer, 1, n, stderr);
    std::fflush(stderr);
  }
  std::fclose(held_);
  // Makes a later End, the destructor's included, do nothing.
  held_ = nullptr;
}

}  // namespace velmira
