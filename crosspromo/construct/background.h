#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "runtime/container.h"
#include "runtime/web/web_client.h"

namespace com::kalvoran {

// A version-1 banner's background picture: 780 × 300 when horizontal, 300 × 780 when vertical.
// A hidden rectangle of that size holds the size until the picture arrives, so the banner can
// be sized before it.
class Background : public rt::Container {
 public:
  // The background of `type` ("horizontal"; any other is vertical), its picture loading from
  // `address`.
  static std::shared_ptr<Background> create(rt::WebClient& web, std::string_view type,
                                            const std::string& address);
  // A load still under way is cancelled.
  ~Background() override;

  bool horizontal() const { return horizontal_; }
  // Scales it to `width` × `height`.
  void fit(double width, double height);

  // Made by create() only.
  explicit Background(bool horizontal);

 private:
  bool horizontal_;
  std::shared_ptr<rt::Container> image_;
  rt::WebRequest load_;
};

}  // namespace com::kalvoran
