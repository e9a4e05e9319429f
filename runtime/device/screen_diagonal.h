#pragma once

namespace rt {

// The DPI taken when the screen does not tell its own: the desktop's usual 96.
inline constexpr double fallbackScreenDpi = 96;

// The screen's diagonal in inches, from its size in pixels and its DPI: 1920 x 1080 at 96 dpi
// is about 22.9. A DPI that is unknown or absurd (not above 0, above 1000, not a number) is
// taken as fallbackScreenDpi; a size that is not above 0 gives 0.
double screenDiagonalInches(int widthPixels, int heightPixels, double dpi);

}  // namespace rt
