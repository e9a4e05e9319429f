#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rt {

// Name and value pairs of a query or of a form, in the order they are sent.
using WebFields = std::vector<std::pair<std::string, std::string>>;

// `text` with every byte but RFC 3986's unreserved ones (letters, digits, '-', '.', '_', '~')
// written as %XX, so a value can never add a pair, end the route or start a fragment.
std::string percentEncode(std::string_view text);

// base + route, then the query pairs after "?" (or after "&" when the base already has a "?",
// as with an API base "https://host/index.php?r="). The route keeps its '/' and is encoded
// otherwise; every name and value is encoded, so values from a server stay values.
std::string buildUrl(std::string_view base, std::string_view route, const WebFields& query = {});

// A POST body in application/x-www-form-urlencoded: "name=value&name=value", each name and
// value percent-encoded.
std::string formEncode(const WebFields& fields);

// The address as it may appear in the log: without its query or fragment, where the device id
// travels, and with control characters replaced so one address stays one log line.
std::string addressForLog(std::string_view url);

}  // namespace rt
