#include "engine/random.h"

#include <chrono>

namespace velmira {

std::uint32_t Random::operator()(std::uint32_t n) {
  if (n <= 1) return 0;
  // Reject the top partial block of 2^32 so every remainder is equally likely.
  const std::uint32_t limit = static_cast<std::uint32_t>(-n) % n;  // 2^32 mod n
  std::uint32_t x = 0;
  do {
    x = static_cast<std::uint32_t>(engine_());
  } while (x < limit);
  return x % n;
}

std::uint32_t SeedFromTimeOfDay() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(now).count();
  return static_cast<std::uint32_t>(micros ^ (micros >> 32));
}

}  // namespace velmira
