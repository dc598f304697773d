/*
 * Sums the voices in 32 bits and clips only the total, so opposite samples can cancel: 30000 +
 * 10000 - 15000 gives 25000, where clipping at each step would give 17767.
 */
#include "platform/shared/cue_mixer.h"

#include <algorithm>

namespace velmira {

void CueMixer::Start(std::span<const std::int16_t> samples) {
  if (!samples.empty()) voices_.push_back(Voice{samples, 0});
}

void CueMixer::Mix(std::span<std::int16_t> out) {
  sum_.assign(out.size(), 0);
  for (Voice& voice : voices_) {
    // A voice that ends early adds nothing to the rest of out.
    const std::size_t count = std::min(out.size(), voice.samples.size() - voice.position);
    for (std::size_t i = 0; i < count; ++i) sum_[i] += voice.samples[voice.position + i];
    voice.position += count;
  }
  std::erase_if(voices_, [](const Voice& v) { return v.position == v.samples.size(); });
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i] = static_cast<std::int16_t>(std::clamp(sum_[i], -32768, 32767));
}

}  // namespace velmira
