#pragma once

#include <string>
#include <string_view>

namespace rt {

// The fontconfig family list for a field's font name. The generic names (CSS "sans-serif",
// "serif", "monospace", and the art's "_sans", "_serif", "_typewriter") become a Noto family,
// whose fallback through fontconfig covers every script we ship; any other name keeps Noto Sans
// behind it, for the characters or the font it lacks.
std::string fontFamilies(std::string_view font);

}  // namespace rt
