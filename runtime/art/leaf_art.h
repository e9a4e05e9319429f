#pragma once

#include <optional>

#include "runtime/art/member_reader.h"
#include "runtime/render/svg_pictures.h"
#include "runtime/symbol.h"

namespace rt {

// The symbols that hold no timeline, each read from the members of its object. None when a
// member is wrong; the reader has the problems.
std::optional<PictureArt> readPicture(MemberReader& symbol, SvgPictures& pictures);
std::optional<ShapeArt> readShape(MemberReader& symbol);
std::optional<TextArt> readText(MemberReader& symbol);

}  // namespace rt
