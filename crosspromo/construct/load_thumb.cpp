#include "crosspromo/construct/load_thumb.h"

#include "runtime/bitmap.h"
#include "runtime/debug_log.h"
#include "runtime/image/image_codec.h"
#include "runtime/web/url.h"

namespace com::kalvoran {

rt::WebRequest LoadThumb::load(rt::WebClient& web, const std::string& address,
                               std::weak_ptr<rt::Container> holder, bool background,
                               bool horizontal, double size, std::function<void()> loaded) {
  return web.getBytes(address, [address, holder = std::move(holder), background, horizontal, size,
                                loaded = std::move(loaded)](rt::WebBytesResult result) {
    const auto target = holder.lock();
    if (!target) return;
    if (!result.ok()) {
      rt::debugLog("Error: " + rt::addressForLog(address) + ": " + result.failure);
      return;
    }
    auto image = rt::decodeImage(result.body, rt::ImageLimits{});
    if (!image) {
      rt::debugLog("Error: " + rt::addressForLog(address) + ": no picture the game may show");
      return;
    }
    double width = size;
    double height = size;
    if (background) {
      width = horizontal ? backgroundLong : backgroundShort;
      height = horizontal ? backgroundShort : backgroundLong;
    }
    auto picture = std::make_shared<rt::Bitmap>(
        std::make_shared<const rt::Image>(std::move(*image)), width, height, true);
    target->addChild(std::move(picture));
    if (loaded) loaded();
  });
}

}  // namespace com::kalvoran
