#pragma once

#include <cstdint>
#include <random>

namespace rt {

// The game's one generator of random numbers; a seed makes a run repeatable.
class Random {
 public:
  explicit Random(std::uint64_t seed = 0) : engine_(seed) {}
  void seed(std::uint64_t seed) { engine_.seed(seed); }

  // Uniform in [0, 1).
  double next() { return static_cast<double>(engine_() >> 11) * 0x1.0p-53; }
  // A whole number from `min` to `max`, both included: floor(next() × (1 + max − min)) + min.
  int randomNumber(int min = 0, int max = 1);

 private:
  std::mt19937_64 engine_;
};

}  // namespace rt
