#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace app {

// The driver's JSON: keys stay in the order they were put, so that "ok" leads every answer.
using Json = nlohmann::ordered_json;

// A number as the driver writes it: a whole one without a fraction ("time":6000, not 6000.0);
// null when it is not finite.
Json number(double value);

// The value on one line. Text that is not UTF-8 (a scene's name, a log line) is written with
// replacement characters instead of failing, so that every command gets its answer.
std::string oneLine(const Json& value);

}  // namespace app
