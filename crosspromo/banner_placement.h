#pragma once

#include <memory>
#include <string>

#include "runtime/container.h"

namespace com::kalvoran {

// Where a banner goes: the arguments of a banner request, kept until the next one.
struct BannerPlacement {
  std::string type = "horizontal";  // "horizontal" or "vertical"
  double x = 0;                     // the banner's position in its parent
  double y = 0;
  double width = 0;  // the banner's area
  double height = 0;
  std::weak_ptr<rt::Container> parent;  // the display owns it; a parent gone shows nothing
  double cont_x = 0;                    // the content box inside the banner
  double cont_y = 0;
  double cont_width = 0;
  double cont_height = 0;
  double thumb_size = 0;  // the icon size of version 1; 0: computed
};

}  // namespace com::kalvoran
