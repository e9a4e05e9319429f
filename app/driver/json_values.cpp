#include "app/driver/json_values.h"

#include <cmath>
#include <cstdint>

namespace app {

Json number(double value) {
  if (!std::isfinite(value)) return nullptr;
  // Within ±2^53 a whole double is exactly a whole integer.
  constexpr double exact = 9007199254740992.0;
  if (value == std::floor(value) && std::fabs(value) <= exact)
    return static_cast<std::int64_t>(value);
  return value;
}

std::string oneLine(const Json& value) {
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace app
