/*
 * Settles which store a build belongs to and turns a store's name into the address of an app's
 * page there. The constructor chooses the name and storeAddress compares against the same strings,
 * so a new store has to be added in both places.
 */
#include "services/rating/market.h"

#include <algorithm>
#include <cctype>

#include "runtime/debug_log.h"

namespace services {
namespace {

bool containsIgnoringCase(std::string_view text, std::string_view word) {
  return std::search(text.begin(), text.end(), word.begin(), word.end(), [](char a, char b) {
           // The casts are needed because std::tolower is undefined for a negative char.
           return std::tolower(static_cast<unsigned char>(a)) ==
                  std::tolower(static_cast<unsigned char>(b));
         }) != text.end();
}

}  // namespace

// The maker is matched with its case, and an "iOS" match leaves the content file's name unread.
Market::Market(std::string_view manufacturer, std::string_view contentFile) {
  if (manufacturer.find("iOS") != std::string_view::npos) {
    targetMarket_ = "appstore";
  } else {
    if (containsIgnoringCase(contentFile, "samsung")) targetMarket_ = "samsung";
    // Second, so that a build named for both goes to Amazon.
    if (containsIgnoringCase(contentFile, "amazon")) targetMarket_ = "amazon";
  }
  rt::debugLog("[RBExample] there market" + targetMarket_);
}

std::string storeAddress(std::string_view market, std::string_view appId) {
  const std::string id(appId);
  if (market == "appstore") return "itms-apps://itunes.apple.com/app/id" + id;
  if (market == "samsung") return "https://galaxystore.samsung.com/detail/" + id;
  if (market == "amazon") return "https://www.amazon.com/gp/mas/dl/android?p=" + id;
  // A name not matched above, "playstore" among them, gets the Play address.
  return "market://details?id=" + id;
}

}  // namespace services
