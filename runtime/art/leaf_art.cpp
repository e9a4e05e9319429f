/*
 * Turns the members of a picture, shape or text object into its art. Each function reads all its
 * members before it asks failed(), so that several mistakes show up in one run. Rules that need
 * good values, such as the order of a box's sides, are checked after that. Nothing here calls
 * finish(), so members left unread are not reported at this level.
 */
#include "runtime/art/leaf_art.h"

#include <filesystem>

namespace rt {
namespace {

// Whether `source` names a file inside the library's folder, where its pictures live.
bool insideFolder(const std::string& source) {
  const std::filesystem::path path(source);
  // On Windows a path such as "C:a.svg" is not absolute but has a root name, hence the separate
  // test.
  if (source.empty() || path.is_absolute() || path.has_root_name()) return false;
  for (const auto& part : path) {
    // Any ".." is refused, even in "a/../b.svg", which would end up inside the folder.
    if (part == "..") return false;
  }
  return true;
}

}  // namespace

// "picture" must be present when this is called: an absent member adds no problem, so failed()
// would not stop the use of `*source`. The same holds for "shape" in readShape().
std::optional<PictureArt> readPicture(MemberReader& symbol, SvgPictures& pictures) {
  const std::optional<std::string> source = symbol.text("picture");
  const auto origin = symbol.numbers("origin", {"x", "y"}).value_or(std::vector<double>{0, 0});
  if (symbol.failed()) return std::nullopt;
  if (!insideFolder(*source)) {
    symbol.problem("the picture " + inQuotes(*source) +
                   " must be a path inside the library folder");
    return std::nullopt;
  }
  const std::optional<Rect> box = pictures.box(*source);
  if (!box) {
    symbol.problem("cannot read the picture " + inQuotes(*source));
    return std::nullopt;
  }
  // The origin becomes the registration point, the picture's (0, 0).
  const double x = origin[0];
  const double y = origin[1];
  // A box from (0, 0) to (100, 50) with origin [50, 25] becomes one from (-50, -25) to (50, 25).
  return PictureArt{*source, Rect{box->left - x, box->top - y, box->right - x, box->bottom - y}};
}

std::optional<ShapeArt> readShape(MemberReader& symbol) {
  const auto kind = symbol.choice("shape", {"rectangle", "ellipse"});
  // Makes a missing box a failure, so that `*box` holds a value past the failed() test.
  symbol.require("box");
  const auto box = symbol.numbers("box", {"left", "top", "right", "bottom"});
  const auto fill = symbol.colour("fill");
  const auto fillAlpha = symbol.number("fillAlpha", 0, 1);
  if (symbol.failed()) return std::nullopt;
  const Rect rect{(*box)[0], (*box)[1], (*box)[2], (*box)[3]};
  // Equal sides pass, so a box may have no width or height.
  if (rect.right < rect.left || rect.bottom < rect.top) {
    symbol.problem("the box [left, top, right, bottom] is turned inside out");
    return std::nullopt;
  }
  return ShapeArt{*kind == 0 ? Shape::Kind::Rectangle : Shape::Kind::Ellipse, rect,
                  fill.value_or(0x000000), fillAlpha.value_or(1)};
}

std::optional<TextArt> readText(MemberReader& symbol) {
  TextArt art;
  // Every member but "text" may be left out and keeps its default then.
  auto read = [](auto value, auto& into) {
    if (value) into = *value;
  };
  read(symbol.text("text"), art.text);
  read(symbol.number("width", 0, 1e6), art.width);
  read(symbol.number("height", 0, 1e6), art.height);
  read(symbol.number("fontSize", 1, 1000), art.format.size);
  read(symbol.flag("bold"), art.format.bold);
  read(symbol.flag("italic"), art.format.italic);
  read(symbol.colour("color"), art.format.color);
  read(symbol.text("font"), art.format.font);
  read(symbol.flag("multiline"), art.multiline);
  read(symbol.flag("wordWrap"), art.wordWrap);
  if (const auto align = symbol.choice("align", {"left", "center", "right"})) {
    // In the order of the strings given to choice(), whose index picks from it; change both
    // together.
    constexpr TextAlign kAligns[] = {TextAlign::Left, TextAlign::Centre, TextAlign::Right};
    art.format.align = kAligns[*align];
  }
  // text() accepts an empty string, so a font given as "" is caught here.
  if (!symbol.failed() && art.format.font.empty()) symbol.problem("\"font\" must name a font");
  if (symbol.failed()) return std::nullopt;
  return art;
}

}  // namespace rt
