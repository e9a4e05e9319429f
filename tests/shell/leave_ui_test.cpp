// The leave dialog on its own, over a root of the host's making: its size, its notifications,
// what it asks of the host and what it does without.
#include "shell/leave/leave_ui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/clip.h"
#include "runtime/library.h"
#include "runtime/runtime.h"
#include "tests/support/case_name.h"

namespace shell {
namespace {

rt::Symbol::Art box(double width, double height) {
  return rt::ShapeArt{rt::Shape::Kind::Rectangle, {0, 0, width, height}, 0xFFF6EA, 1};
}

rt::Instance child(std::string name, std::string symbol, rt::Placement placement = {}) {
  return {std::move(name), std::move(symbol), 1, 1, placement, {}};
}

// The dialog's art at its design size: two panels the size of the art, their buttons on them.
rt::Library dialogArt() {
  rt::Library library;
  library.add("Card", box(LeaveUi::designWidth, LeaveUi::designHeight));
  library.add("Shade", box(100, 100));
  library.add("Button", box(300, 200));
  // The panels differ in what the tests tap: this one is tapped as a whole, the other through its
  // two buttons.
  library.add("Resume",
              rt::Timeline{1, {}, {1}, {child("", "Card"), child("leaveui_yes", "Button")}});
  // The buttons are 300 wide, so they span 250 to 550 and 680 to 980 across; a tap at the centre
  // of one can't land on the other.
  library.add("Leave",
              rt::Timeline{1,
                           {},
                           {1},
                           {child("", "Card"), child("leaveui_yes", "Button", {.x = 250, .y = 210}),
                            child("leaveui_no", "Button", {.x = 680, .y = 210})}});
  library.add(std::string(LeaveUi::symbol),
              rt::Timeline{1,
                           {},
                           {1},
                           {child("shade", "Shade"), child("resume_ui", "Resume"),
                            child("leave_ui", "Leave")}});
  library.add("root", rt::Timeline{1, {}, {}, {}});
  // EXPECT rather than ASSERT, because a fatal assertion returns without a value and this function
  // has to return the library.
  EXPECT_TRUE(library.link().empty());
  return library;
}

// Each test makes its own dialog as a local, so it is destroyed before the fixture whose lists its
// listeners and host callbacks write to.
class LeaveUiTest : public ::testing::Test {
 protected:
  // Both flags have to be present and false before a loss of focus can open the resume panel; a
  // root that lacks tarvexInterstitial never shows it.
  LeaveUiTest() {
    runtime.stage().setRoot(root);
    root->vars().set("preloaderActive", false);
    root->vars().set("tarvexInterstitial", false);
  }

  // A dialog over `over`, the root when not told.
  std::unique_ptr<LeaveUi> make(LeaveUi::Host host, int width = 0, int height = 0,
                                rt::Clip* over = nullptr) {
    auto ui =
        std::make_unique<LeaveUi>(LeaveUi::Device{runtime.stage(), runtime.app(), art, localizer},
                                  over ? *over : *root, std::move(host), width, height);
    // All four notifications go into one list, so a test can compare their order across both
    // panels.
    for (const auto type : {LeaveUi::LEAVEUI_RESUME_OPEN, LeaveUi::LEAVEUI_LEAVE_OPEN,
                            LeaveUi::LEAVEUI_RESUME_CLOSE, LeaveUi::LEAVEUI_LEAVE_CLOSE})
      ui->addEventListener(type, "test", [this](rt::Event& e) { told.push_back(e.type()); });
    return ui;
  }

  // The host's calls, as they came.
  LeaveUi::Host recordingHost(bool adsSupported = true) {
    // The ad flag is captured by value because the parameter is gone by the time the dialog asks.
    // Banner areas go to a list of their own, so they never appear among the calls a test
    // compares.
    return {.activateSound = [this](bool on) { calls.push_back(on ? "sound on" : "sound off"); },
            .adsSupported = [adsSupported] { return adsSupported; },
            .adBanner = [this](bool shown) { calls.push_back(shown ? "ads shown" : "ads hidden"); },
            .showBanner = [this](const std::shared_ptr<rt::Container>&,
                                 const LeaveUi::BannerArea& area) { banners.push_back(area); }};
  }

  // Presses at the centre of the object's bounds, so the object must be laid out by then. A failed
  // ASSERT leaves only this helper, and the calling test carries on.
  void tap(const LeaveUi& ui, std::string_view path) {
    const auto object = ui.clip()->find(path);
    ASSERT_NE(object, nullptr) << path;
    const auto box = object->bounds();
    ASSERT_TRUE(box.has_value()) << path;
    runtime.pointer().moveTo(box->centre());
    runtime.pointer().press();
    runtime.pointer().release();
  }

  // Both conditions count: a clip can be on the stage but hidden, or marked visible while off the
  // stage.
  bool up(const LeaveUi& ui) const { return ui.clip()->onStage() && ui.clip()->visible(); }

  rt::Runtime runtime;
  // Must stay declared before root, whose initializer looks its symbol up here; members are
  // initialized in the order they are declared.
  rt::Library art = dialogArt();
  RootLocalizer localizer;
  std::shared_ptr<rt::Clip> root =
      std::dynamic_pointer_cast<rt::Clip>(rt::Symbol::build(art.find("root")));
  std::vector<std::string> told;
  std::vector<std::string> calls;
  std::vector<LeaveUi::BannerArea> banners;
};

TEST_F(LeaveUiTest, TellsItsHostOfEachPanelOpenedAndClosed) {
  auto ui = make(recordingHost());
  runtime.app().deactivate();
  tap(*ui, "resume_ui");
  runtime.app().pressKey(rt::Key::Back);
  tap(*ui, "leave_ui.leaveui_no");
  EXPECT_EQ(told, (std::vector<std::string>{"LEAVEUI_RESUME_OPEN", "LEAVEUI_RESUME_CLOSE",
                                            "LEAVEUI_LEAVE_OPEN", "LEAVEUI_LEAVE_CLOSE"}));
  // The resume panel accounts for the first four calls: sound off and ads hidden on opening, ads
  // shown and sound on when closing. The leave panel adds only the last two, as it doesn't touch
  // the sound.
  EXPECT_EQ(calls, (std::vector<std::string>{"sound off", "ads hidden", "ads shown", "sound on",
                                             "ads hidden", "ads shown"}));
  EXPECT_FALSE(runtime.app().exitRequested());
}

TEST_F(LeaveUiTest, AFurtherLossOfFocusOpensTheResumePanelAgainOverTheLeavePanel) {
  auto ui = make(recordingHost());
  // The Menu key brings up the leave panel first, so the loss of focus has an open panel to
  // replace.
  runtime.app().pressKey(rt::Key::Menu);
  runtime.app().deactivate();
  EXPECT_TRUE(ui->resumeOn());
  EXPECT_TRUE(ui->clip()->find("resume_ui")->visible());
  EXPECT_FALSE(ui->clip()->find("leave_ui")->visible());
  EXPECT_EQ(ui->clip()->parent(), &runtime.stage()) << "on the stage, over everything";
}

TEST_F(LeaveUiTest, ARootWithoutTheFlagsNeverOpensTheResumePanel) {
  const auto bare = std::dynamic_pointer_cast<rt::Clip>(rt::Symbol::build(art.find("root")));
  // Only preloaderActive is set. The missing tarvexInterstitial is not the same as false, and that
  // alone keeps the resume panel shut. The clip is declared before the dialog, so it outlives it.
  bare->vars().set("preloaderActive", false);
  auto ui = make(recordingHost(), 0, 0, bare.get());
  runtime.app().deactivate();
  EXPECT_FALSE(up(*ui));
  // Nothing may reach the host either: a loss of focus that opens no panel must not turn the sound
  // off, since no closing would turn it on again.
  EXPECT_TRUE(calls.empty());
  runtime.app().pressKey(rt::Key::Back);
  EXPECT_TRUE(up(*ui)) << "the back key still asks";
}

TEST_F(LeaveUiTest, WithoutAHostItShowsAndHidesAndEndsTheAppOnYes) {
  // None of the host's callbacks is set, so the dialog has to do without each of them in opening,
  // closing and leaving.
  auto ui = make({});
  runtime.app().deactivate();
  EXPECT_TRUE(up(*ui));
  tap(*ui, "resume_ui");
  EXPECT_FALSE(up(*ui));
  runtime.app().pressKey(rt::Key::Back);
  tap(*ui, "leave_ui.leaveui_yes");
  EXPECT_TRUE(runtime.app().exitRequested());
}

TEST_F(LeaveUiTest, WithoutAdsTheAdBannerIsLeftAlone) {
  auto ui = make(recordingHost(false));
  runtime.app().pressKey(rt::Key::Back);
  tap(*ui, "leave_ui.leaveui_no");
  // Empty also means that the leave panel asked for no change of sound.
  EXPECT_TRUE(calls.empty());
}

// The size given, or what the other side and the art's proportions make of it; the panels and
// the banner scale with the two ratios, the dialog itself never.
struct SizeCase {
  std::string what;
  // Zero stands for a side that was not given.
  int width, height;          // given
  int madeWidth, madeHeight;  // made
};

// Takes WithParamInterface rather than TestWithParam, which would bring in a second testing::Test
// base beside the fixture's.
class LeaveUiSizes : public LeaveUiTest, public testing::WithParamInterface<SizeCase> {};

TEST_P(LeaveUiSizes, FollowTheArtsProportions) {
  const SizeCase& c = GetParam();
  auto ui = make(recordingHost(), c.width, c.height);
  EXPECT_EQ(ui->width(), c.madeWidth);
  EXPECT_EQ(ui->height(), c.madeHeight);
  runtime.app().pressKey(rt::Key::Back);
  // The cast comes before the division to keep the fraction. The two ratios are separate because a
  // size with both sides given need not keep the art's proportions.
  const double wr = double(c.madeWidth) / LeaveUi::designWidth;
  const double hr = double(c.madeHeight) / LeaveUi::designHeight;
  // Integer division drops the half pixel: a width of 995 leaves 285 over and puts the dialog at
  // 142, while 1152 leaves 128 and puts it at 64.
  EXPECT_EQ(ui->clip()->x(), (1280 - c.madeWidth) / 2);
  EXPECT_EQ(ui->clip()->y(), (720 - c.madeHeight) / 2);
  EXPECT_EQ(ui->clip()->scaleX(), 1);
  EXPECT_DOUBLE_EQ(ui->clip()->find("leave_ui")->scaleX(), wr);
  EXPECT_DOUBLE_EQ(ui->clip()->find("leave_ui")->scaleY(), hr);
  // Opening the panel must ask for the banner exactly once; the ASSERT also guards the index
  // below.
  ASSERT_EQ(banners.size(), 1u);
  const auto& b = banners[0];
  EXPECT_DOUBLE_EQ(b.x, 230 * wr);
  EXPECT_DOUBLE_EQ(b.y, 459 * hr);
  EXPECT_DOUBLE_EQ(b.width, 800 * wr);
  EXPECT_DOUBLE_EQ(b.height, 270 * hr);
  EXPECT_DOUBLE_EQ(b.contX, 64 * wr);
  EXPECT_DOUBLE_EQ(b.contHeight, 248 * hr);
  // The thumbnail has one size for both sides, and it follows the width ratio.
  EXPECT_DOUBLE_EQ(b.thumbSize, 235 * wr);
  // The shade covers the whole stage, wherever the dialog stands.
  const auto shade = ui->clip()->find("shade")->bounds();
  ASSERT_TRUE(shade.has_value());
  // The shade is a child of the dialog and has to undo its offset: with the dialog at 64, 13, the
  // 100 by 100 art must start at -64, -13 and be scaled 12.8 by 7.2.
  EXPECT_DOUBLE_EQ(shade->left, 0);
  EXPECT_DOUBLE_EQ(shade->top, 0);
  EXPECT_DOUBLE_EQ(shade->right, 1280);
  EXPECT_DOUBLE_EQ(shade->bottom, 720);
}

// With neither side given the width is 1152, nine tenths of the stage's 1280. The last case, 800
// by 400, shows that two given sides are taken as they are. The names use underscores because
// gtest allows only letters, digits and underscores in them.
INSTANTIATE_TEST_SUITE_P(Table, LeaveUiSizes,
                         testing::Values(SizeCase{"from_the_stage", 0, 0, 1152, 694},
                                         SizeCase{"from_the_width", 1000, 0, 1000, 602},
                                         SizeCase{"from_the_height", 0, 600, 995, 600},
                                         SizeCase{"both_given", 800, 400, 800, 400}),
                         rt::test::NameByWhat());

}  // namespace
}  // namespace shell
