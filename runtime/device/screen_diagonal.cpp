#include "runtime/device/screen_diagonal.h"

#include <cmath>

namespace rt {

double screenDiagonalInches(int widthPixels, int heightPixels, double dpi) {
  if (widthPixels <= 0 || heightPixels <= 0) return 0;
  // Written so that NaN fails the test too.
  if (!(dpi > 0 && dpi <= 1000)) dpi = fallbackScreenDpi;
  return std::hypot(static_cast<double>(widthPixels), static_cast<double>(heightPixels)) / dpi;
}

}  // namespace rt
