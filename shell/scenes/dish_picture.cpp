/*
 * Makes the dish's JPEG through the supplied function and passes it to the saver; an empty result
 * is logged and not saved.
 */
#include "shell/scenes/dish_picture.h"

#include <string>

#include "runtime/debug_log.h"

namespace shell {

std::vector<std::uint8_t> DishPicture::jpeg(const rt::DisplayObject& dish) const {
  std::vector<std::uint8_t> bytes = photograph_(dish, width, height, quality);
  if (bytes.empty()) rt::debugLog("[shell] dish picture: it could not be made");
  return bytes;
}

void DishPicture::keep(const rt::DisplayObject& dish) const {
  std::vector<std::uint8_t> bytes = jpeg(dish);
  if (!bytes.empty()) saver_.save(std::move(bytes), std::string(fileName));
}

}  // namespace shell
