#pragma once

// Plays any number of cues at once: every start is a voice of its own, summed with the
// others, so a cue asked for again while it sounds overlaps itself instead of cutting off.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace velmira {

class CueMixer {
 public:
  // The samples must stay where they are while the voice plays.
  void Start(std::span<const std::int16_t> samples);
  // Fills out with the next samples of all voices, clipped to 16 bits. Voices that have
  // ended are dropped.
  void Mix(std::span<std::int16_t> out);
  void StopAll() { voices_.clear(); }
  std::size_t Voices() const { return voices_.size(); }

 private:
  struct Voice {
    std::span<const std::int16_t> samples;
    std::size_t position = 0;
  };
  std::vector<Voice> voices_;
  std::vector<std::int32_t> sum_;
};

}  // namespace velmira
