/*
 * Spreads a fraction below 1 evenly over whole numbers: from 1 to 6, 0.5 gives floor(3.0) + 1 = 4.
 */
#include "runtime/random.h"

#include <cmath>

namespace rt {

int Random::randomNumber(int min, int max) {
  return static_cast<int>(std::floor(next() * (1.0 + max - min))) + min;
}

}  // namespace rt
