#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "runtime/application.h"
#include "runtime/art_expectation.h"
#include "runtime/clip.h"
#include "runtime/event_dispatcher.h"
#include "runtime/library.h"
#include "runtime/stage.h"
#include "shell/root_localizer.h"

namespace shell {

// The dialog above the whole game. Its resume panel comes by itself when the app loses the focus
// and mutes the game until a tap; its leave panel comes on the back or menu key and asks whether
// to leave: yes ends the app, no closes it. While it is up it shows the maker's other games in a
// banner and hides the ad banner. The game below goes on playing; the dialog only covers it.
//
// A loss of focus is excused while a screen of another app is expected: while preloaderActive is
// set (an interstitial is awaited), and once after tarvexInterstitial was set (the trip to the
// store or an ad), which it clears. A root without these flags never shows the resume panel.
class LeaveUi : public rt::EventDispatcher {
 public:
  static constexpr std::string_view symbol = "LeaveUi";
  static constexpr std::string_view name = "leaveui";  // on the stage
  // The size of the art.
  static constexpr int designWidth = 1269;
  static constexpr int designHeight = 765;
  // What it tells its host.
  static constexpr std::string_view LEAVEUI_RESUME_OPEN = "LEAVEUI_RESUME_OPEN";
  static constexpr std::string_view LEAVEUI_LEAVE_OPEN = "LEAVEUI_LEAVE_OPEN";
  static constexpr std::string_view LEAVEUI_RESUME_CLOSE = "LEAVEUI_RESUME_CLOSE";
  static constexpr std::string_view LEAVEUI_LEAVE_CLOSE = "LEAVEUI_LEAVE_CLOSE";

  // Where the banner of the maker's games goes, in the dialog's coordinates.
  struct BannerArea {
    double x = 0, y = 0, width = 0, height = 0;
    double contX = 0, contY = 0, contWidth = 0, contHeight = 0;  // the content box inside it
    double thumbSize = 0;
  };
  // What the dialog uses of the game; each may be empty, and then it does without.
  struct Host {
    std::function<void(bool on)> activateSound;  // the game's global mute
    std::function<bool()> adsSupported;
    std::function<void(bool shown)> adBanner;
    // A horizontal banner of the maker's games at `area` inside `parent`.
    std::function<void(const std::shared_ptr<rt::Container>& parent, const BannerArea& area)>
        showBanner;
  };
  struct Device {
    rt::Stage& stage;
    rt::Application& app;
    const rt::Library& art;
    RootLocalizer& localizer;
  };

  // A dialog of `width` × `height` (0: from the other one, or 90% of the stage's width, in the
  // art's proportions) over `root`'s game; `root` and all of `device` must outlive it. Without
  // its art in the library it shows nothing (logged).
  LeaveUi(Device device, rt::Clip& root, Host host, int width = 0, int height = 0);
  ~LeaveUi() override;
  LeaveUi(const LeaveUi&) = delete;
  LeaveUi& operator=(const LeaveUi&) = delete;

  // What the dialog needs of the art.
  static std::vector<rt::ArtExpectation> artExpectations();

  int width() const { return width_; }
  int height() const { return height_; }
  // True while the resume panel is up.
  bool resumeOn() const { return resumeOn_; }
  // The dialog's clip; null without its art.
  const std::shared_ptr<rt::Clip>& clip() const { return clip_; }

  // The app's life and its keys.
  void onDeactivate();
  void onActivate() {}
  void onExiting();
  void checkKeypress(rt::Event& event);

 private:
  void displayResumeUi();
  void displayLeaveUi();
  void resumeCallBack();
  // A tap on the shade beside the panels: the resume panel takes it, the leave panel does not.
  void resumeIfUp();
  // A listener that runs `run` while the dialog lives.
  rt::Listener handler(void (LeaveUi::*run)()) const;
  void leave();
  void closewin();
  void onAdded();
  void onRemoved();
  // On top of everything on the stage.
  void putOnTop();
  void takeOff();
  // The game's sound on or off, through the host.
  void sound(bool on);
  void announce(std::string_view type);

  Device device_;
  rt::Clip& root_;
  Host host_;
  int width_ = 0;
  int height_ = 0;
  double widthRatio_ = 1;
  double heightRatio_ = 1;
  int stageWidth_ = 0;
  int stageHeight_ = 0;
  bool resumeOn_ = false;
  std::shared_ptr<rt::Clip> clip_;
  std::shared_ptr<rt::DisplayObject> resumePanel_;
  std::shared_ptr<rt::DisplayObject> leavePanel_;
  std::shared_ptr<LeaveUi*> self_ = std::make_shared<LeaveUi*>(this);
};

}  // namespace shell
