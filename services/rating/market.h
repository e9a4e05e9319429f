#pragma once

#include <string>
#include <string_view>

namespace services {

// The app store this build belongs to: "playstore", "appstore", "samsung" or "amazon". Decided
// once, from the device's maker and the name of the install's main content file.
class Market {
 public:
  // `contentFile` comes from the build setting that tells the store builds apart.
  Market(std::string_view manufacturer, std::string_view contentFile);

  // The store's name, as above.
  const std::string& getCurrentMarket() const { return targetMarket_; }

 private:
  std::string targetMarket_ = "playstore";
};

// Where this game's page in `market` is, for the app `appId`.
std::string storeAddress(std::string_view market, std::string_view appId);

}  // namespace services
