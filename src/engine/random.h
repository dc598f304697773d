#pragma once

#include <cstdint>
#include <random>

namespace velmira {

// The game's one pseudo-random generator. mt19937's output sequence is fixed by the
// C++ standard, and the draw below is our own, so a seed replays the same game everywhere.
class Random {
 public:
  explicit Random(std::uint32_t seed = 1) : engine_(seed) {}

  void Seed(std::uint32_t seed) { engine_.seed(seed); }

  // Uniform on 0 .. n - 1, without modulo bias; n must be at least 1.
  std::uint32_t operator()(std::uint32_t n);

 private:
  std::mt19937 engine_;
};

// A seed from the time of day, for the start of a real run.
std::uint32_t SeedFromTimeOfDay();

}  // namespace velmira
