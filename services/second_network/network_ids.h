#pragma once

#include <string_view>

namespace services {

// Whether `appId` has the network's form: 24 lowercase hexadecimal digits.
bool wellFormedAppId(std::string_view appId);
// Whether `signature` has the network's form: 40 lowercase hexadecimal digits.
bool wellFormedAppSignature(std::string_view signature);

// This build's app id and signature at the network (build settings).
std::string_view buildAppId();
std::string_view buildAppSignature();

}  // namespace services
