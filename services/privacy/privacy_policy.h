#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/art_expectation.h"
#include "runtime/clip.h"
#include "runtime/device/url_opener.h"
#include "runtime/library.h"
#include "runtime/pointer.h"
#include "runtime/stage.h"
#include "runtime/storage/files.h"
#include "runtime/style_sheet.h"
#include "runtime/text_field.h"
#include "runtime/web/web_client.h"
#include "services/privacy/policy_cache.h"
#include "services/privacy/scroll_stops.h"

namespace privacy {

// What the panel works with; each must outlive it.
struct PrivacyPolicyDevice {
  const rt::Library& art;
  rt::Pointer& pointer;
  rt::Files& files;
  rt::WebClient& web;
  rt::UrlOpener& opener;
};

// The privacy-policy panel: the maker's policy as rich text that the finger scrolls, with a
// close button. It shows the cached policy at once, or the built-in one, and replaces it with
// the page downloaded from the policy address. One per run; made hidden.
class PrivacyPolicy {
 public:
  static constexpr std::string_view panelSymbol = "McWin";
  // Every link of the policy looks like this.
  static constexpr std::uint32_t kLinkColour = 0x00C26F;

  // Builds the panel off screen, shows the cached policy (or the built-in one) and starts the
  // download of `pageUrl`, the build's policy address. Null, logged, when the art lacks it.
  static std::unique_ptr<PrivacyPolicy> make(const PrivacyPolicyDevice& device,
                                             std::string pageUrl);
  // What the panel needs of the art.
  static std::vector<rt::ArtExpectation> artExpectations();

  ~PrivacyPolicy();
  PrivacyPolicy(const PrivacyPolicy&) = delete;
  PrivacyPolicy& operator=(const PrivacyPolicy&) = delete;

  // Puts the panel on top of `stage`, centred and scaled to its height.
  void show(rt::Stage& stage);
  // Takes it off the screen.
  void hide();
  bool shown() const { return panel_->onStage(); }

  // Opens a link of the policy, only through the address opener and its allowlist.
  bool openLink(std::string_view url);

  // The rich text shown now.
  const std::string& text() const { return text_->text(); }
  const ScrollStops& stops() const { return stops_; }
  const std::shared_ptr<rt::Clip>& panel() const { return panel_; }

 private:
  PrivacyPolicy(const PrivacyPolicyDevice& device, std::string pageUrl,
                std::shared_ptr<rt::Clip> panel, std::shared_ptr<rt::TextField> text);
  void download();
  void received(const rt::WebResult& result);
  // Lays out `html` and, when `keep`, caches it.
  void setText(const std::string& html, bool keep);
  void pressed(rt::Event& event);
  void dragStep();
  bool onCloseButton(const rt::DisplayObject* target) const;

  rt::Pointer& pointer_;
  rt::WebClient& web_;
  rt::UrlOpener& opener_;
  PolicyCache cache_;
  std::string pageUrl_;
  std::shared_ptr<rt::Clip> panel_;
  std::shared_ptr<rt::TextField> text_;
  std::shared_ptr<rt::DisplayObject> thumb_;
  std::shared_ptr<rt::DisplayObject> closeButton_;
  std::shared_ptr<const rt::StyleSheet> linkStyle_;
  rt::WebRequest request_;
  rt::Stage* releaseStage_ = nullptr;  // where the release handler is, from the first show
  ScrollStops stops_;
  bool pressing_ = false;
  double lastPointerY_ = 0;
};

}  // namespace privacy
