/*
 * Follows the privacy policy from its download through the cache file to the panel on the stage.
 * PolicyServer hands out good and bad pages over loopback, and Device keeps one data folder under
 * several runs, so that what one run caches is what the next one finds. A run begun with make()
 * shows what is known before any answer, while start() drives the web client until nothing is
 * pending. ShownPanel adds the stage on top and moves the pointer frame by frame, so that
 * scrolling, pressing and closing are tried the way a player does them.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "runtime/art/art_check.h"
#include "runtime/art/art_loader.h"
#include "runtime/debug_log.h"
#include "runtime/device/recording_url_opener.h"
#include "runtime/render/svg_pictures.h"
#include "runtime/runtime.h"
#include "runtime/storage/length_prefixed.h"
#include "runtime/storage/posix_file_io.h"
#include "runtime/text/rich_text.h"
#include "services/privacy/default_policy.h"
#include "services/privacy/privacy_policy.h"
#include "tests/support/fake_text_measurer.h"
#include "tests/support/temp_folder.h"

namespace privacy {
namespace {

constexpr const char* kPage = "/privacypolicy-apps.html";
constexpr const char* kLoadError = "[errorPrivacyLoad]:";

// A policy of `lines` paragraphs, one a line, so that the fake measurer makes it tall.
std::string policyPage(const std::string& word, int lines) {
  std::string page = "<p><b>" + word + "</b> <a href=\"https://example.org/\">more</a></p>\n";
  for (int line = 0; line < lines; ++line)
    page += "<p>" + word + " line " + std::to_string(line) + "</p>\n";
  return page;
}

const std::string& goodPage() {
  static const std::string page = policyPage("Kitchen policy", 200);
  return page;
}
const std::string& newerPage() {
  static const std::string page = policyPage("Newer policy", 120);
  return page;
}
// Comes to about 86,000 bytes: more than a two-byte count can state (65,535), but less than the
// 131,072 the panel takes. It is therefore the page that gets shown and not cached.
const std::string& hugePage() {
  static const std::string page = policyPage("Long policy", 3000);
  return page;
}

// The maker's page host: each policy version at its own folder, and what goes wrong.
class PolicyServer {
 public:
  PolicyServer() {
    serve("/good", goodPage());
    serve("/newer", newerPage());
    serve("/huge", hugePage());
    // At roughly 191,000 bytes this goes past the panel's own limit of 131,072, so it is refused
    // outright, unlike the huge page.
    serve("/bloated", policyPage("Bloated policy", 6000));
    // The length is given by hand because the bytes are not meant as text: 0xff cannot occur in
    // UTF-8, and 0xc3 must be followed by a continuation byte, which "(" is not.
    serve("/garbage", std::string("\xff\xfe<p>\xc3(\x80</p>", 13));
    serve("/broken", "<p>a tag that never ends <b");
    server_.Get(std::string("/missing") + kPage, [](const httplib::Request&, httplib::Response& r) {
      r.status = 404;
      r.set_content("no such page", "text/html");
    });
    // Binding comes before the thread starts, so that port_ is already set when a test asks for a
    // url().
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // Waits up to five seconds (500 × 10 ms) for the server to run, so that the first request, or
    // an early stop(), does not come before it listens.
    for (int i = 0; i < 500 && !server_.is_running(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ~PolicyServer() {
    // Stopping makes the listening call return; only then can the join end. A thread still
    // joinable when destroyed would terminate the program.
    server_.stop();
    if (thread_.joinable()) thread_.join();
  }

  std::string url(const std::string& folder) const {
    return "http://127.0.0.1:" + std::to_string(port_) + folder + kPage;
  }

 private:
  void serve(const std::string& folder, std::string body) {
    // The body is captured by value because the handler answers requests long after serve() has
    // returned.
    server_.Get(folder + kPage, [body](const httplib::Request&, httplib::Response& response) {
      response.set_content(body, "text/html");
    });
  }

  httplib::Server server_;
  std::thread thread_;
  int port_ = -1;
};

// Nothing listens there: the device without a network.
const std::string kOffline = std::string("http://127.0.0.1:1") + kPage;

rt::Library& gameArt() {
  // The art is loaded on the first call and shared by the tests after it, so a loading problem is
  // reported once, in whichever test asked first.
  static const auto library = [] {
    auto loaded = std::make_unique<rt::Library>();
    loaded->setTextMeasurer(std::make_shared<rt::test::FakeTextMeasurer>());
    rt::SvgPictures pictures(BRISOLDE_ART_FOLDER);
    for (const auto& problem : rt::loadArt(BRISOLDE_ART_FOLDER, pictures, *loaded).problems)
      ADD_FAILURE() << problem;
    return loaded;
  }();
  return *library;
}

// One device with its disk; each start() is a run of the game on it.
struct Device {
  // Declared first and so destroyed last: the folder is still there while the members that work on
  // it are taken down.
  rt::test::TempFolder folder;
  rt::PosixFileIo io;
  rt::Files files{io, rt::DeviceFolders::underDataDir(folder.path())};
  rt::Runtime runtime;
  rt::WebClient web{rt::WebSettings{.connectTimeoutMs = 2000, .totalTimeoutMs = 5000}};
  rt::RecordingUrlOpener opener;
  rt::LogCapture log;

  // Makes the panel as a start of the game does, without letting the download end.
  std::unique_ptr<PrivacyPolicy> make(const std::string& url) {
    auto panel = PrivacyPolicy::make({gameArt(), runtime.pointer(), files, web, opener}, url);
    EXPECT_NE(panel, nullptr);
    return panel;
  }
  // Makes the panel and waits for its download to end.
  std::unique_ptr<PrivacyPolicy> start(const std::string& url) {
    auto panel = make(url);
    // The web client gives up on a request after 5 seconds, so 20 is only a guard against a loop
    // that would not end. If it is reached, the check on pending() below fails.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (web.pending() > 0 && std::chrono::steady_clock::now() < giveUp) {
      web.wait(50);
      web.poll();
    }
    EXPECT_EQ(web.pending(), 0u);
    return panel;
  }

  // The raw bytes with their count, for telling whether the file changed at all; cachedText()
  // reads the same file as text.
  std::optional<std::string> cacheFile() {
    return files.read(rt::DeviceFolder::AppStorage, PolicyCache::kPath);
  }
  std::optional<std::string> cachedText() {
    return rt::readLengthPrefixed(files, rt::DeviceFolder::AppStorage, PolicyCache::kPath);
  }
};

TEST(PrivacyPolicyArt, TheGameArtHasThePanel) {
  EXPECT_EQ(rt::checkArt(gameArt(), PrivacyPolicy::artExpectations()), std::vector<std::string>{});
}

TEST(PrivacyPolicyText, TheBuiltInPolicyIsReadableRichText) {
  const std::string_view policy = defaultPolicy();
  ASSERT_FALSE(policy.empty());
  EXPECT_TRUE(rt::parseRichText(policy, nullptr, 26).has_value());
  // The built-in text is held to the limit of the cache form as well.
  EXPECT_LE(policy.size(), rt::kLongestLengthPrefixedText);
}

TEST(PrivacyPolicyStarts, FirstStartOfflineShowsTheBuiltInPolicyAndCachesNothing) {
  Device device;
  const auto panel = device.start(kOffline);
  EXPECT_EQ(panel->text(), defaultPolicy());
  EXPECT_TRUE(device.log.contains(kLoadError));
  // Looks for the folder and not just the file in it: a failed download must not leave even an
  // empty folder behind.
  EXPECT_FALSE(device.files.exists(rt::DeviceFolder::AppStorage, "vexo"));
  EXPECT_FALSE(panel->shown());
}

TEST(PrivacyPolicyStarts, ADownloadIsShownCachedAndShownAtOnceOnTheNextStartOffline) {
  PolicyServer server;
  Device device;
  {
    // The inner scope ends the first run's panel before the second run begins on the same disk.
    const auto panel = device.start(server.url("/good"));
    EXPECT_EQ(panel->text(), goodPage());
    EXPECT_EQ(device.cachedText(), goodPage());
    EXPECT_FALSE(device.log.contains(kLoadError));
  }
  const auto panel = device.make(kOffline);
  EXPECT_EQ(panel->text(), goodPage()) << "before any answer";
  // For a text longer than its window the bottom stop is the smaller y, since the text moves up as
  // it is read.
  EXPECT_LT(panel->stops().bottom, panel->stops().top);
}

TEST(PrivacyPolicyStarts, ANewerPageReplacesTheCachedOne) {
  PolicyServer server;
  Device device;
  // The returned panel is dropped at once, which ends the first run; what carries over is the
  // cache file on the device.
  device.start(server.url("/good"));
  const auto panel = device.start(server.url("/newer"));
  EXPECT_EQ(panel->text(), newerPage());
  EXPECT_EQ(device.cachedText(), newerPage());
}

// A bad answer after a good download: what the panel shows then, and the cache never changes.
struct BadAnswer {
  const char* name;
  const char* folder;  // null: no network
  bool shown;          // the answer is shown (and only not cached)
  const char* log;
};

class PrivacyPolicyBadAnswers : public testing::TestWithParam<BadAnswer> {};

TEST_P(PrivacyPolicyBadAnswers, KeepTheGoodCache) {
  const BadAnswer& bad = GetParam();
  PolicyServer server;
  Device device;
  device.start(server.url("/good"));
  const auto before = device.cacheFile();
  ASSERT_TRUE(before);

  const auto panel = device.start(bad.folder ? server.url(bad.folder) : kOffline);
  // The expected text for a shown answer is fixed to the huge page, so another row with `shown`
  // set would need its own expectation here.
  EXPECT_EQ(panel->text(), bad.shown ? hugePage() : goodPage());
  EXPECT_EQ(device.cacheFile(), before);
  EXPECT_TRUE(device.log.contains(bad.log));

  // A third run without an answer goes back to the good page, even where the second run showed the
  // huge one.
  const auto next = device.make(kOffline);
  EXPECT_EQ(next->text(), goodPage());
}

INSTANTIATE_TEST_SUITE_P(
    All, PrivacyPolicyBadAnswers,
    testing::Values(BadAnswer{"OverTheCacheForm", "/huge", true, "too long to cache"},
                    BadAnswer{"OverWhatThePanelTakes", "/bloated", false,
                              "more than the panel takes (131072); the policy shown stays"},
                    BadAnswer{"NotFound", "/missing", false, "HTTP 404"},
                    BadAnswer{"NotUtf8", "/garbage", false, "not readable text"},
                    BadAnswer{"NotRichText", "/broken", false, "not readable text"},
                    BadAnswer{"NoNetwork", nullptr, false, kLoadError}),
    [](const auto& info) { return std::string(info.param.name); });

// A cache file that a crash or a bad disk left broken.
struct BrokenCache {
  const char* name;
  std::string bytes;
};

class PrivacyPolicyBrokenCaches : public testing::TestWithParam<BrokenCache> {};

TEST_P(PrivacyPolicyBrokenCaches, AreIgnoredAndRewrittenByTheNextDownload) {
  PolicyServer server;
  Device device;
  // Written before the first run, at the place where the cache is looked for, so the panel meets
  // it as if an earlier run had left it.
  device.folder.write("app/vexo/privacy.ptx", GetParam().bytes);

  const auto offline = device.start(kOffline);
  EXPECT_EQ(offline->text(), defaultPolicy());
  EXPECT_TRUE(device.log.contains("[privacy] the cached policy is unreadable"));

  const auto online = device.start(server.url("/good"));
  EXPECT_EQ(online->text(), goodPage());
  EXPECT_EQ(device.cachedText(), goodPage());
}

// The file is a two-byte count, high byte first, and then the text. "Truncated" promises 0x0020 =
// 32 bytes and has 7; "LongerCountThanFile" promises 65,535 and has 12. In "NotUtf8" the count of
// 6 is right, and the text itself is what fails. The rows with a zero byte need their explicit
// length, as the string would otherwise end there.
INSTANTIATE_TEST_SUITE_P(
    All, PrivacyPolicyBrokenCaches,
    testing::Values(BrokenCache{"Empty", ""}, BrokenCache{"HalfACount", std::string(1, '\x01')},
                    BrokenCache{"Truncated", std::string("\x00\x20<p>cut", 9)},
                    BrokenCache{"LongerCountThanFile", std::string("\xff\xff<p>hello</p>", 14)},
                    BrokenCache{"NotUtf8", std::string("\x00\x06<p>\xc3(", 8)}),
    [](const auto& info) { return std::string(info.param.name); });

// The panel on the stage, pressed and dragged by the pointer frame by frame.
struct ShownPanel {
  PolicyServer server;
  Device device;
  // Declared after the device, so that the panel goes first and the device it was made with
  // outlives it.
  std::unique_ptr<PrivacyPolicy> panel;
  rt::Stage& stage = device.runtime.stage();

  explicit ShownPanel(const std::string& folder) {
    panel = device.start(server.url(folder));
    panel->show(stage);
  }
  rt::DisplayObject& text() { return *panel->panel()->find("txt"); }
  rt::DisplayObject& thumb() { return *panel->panel()->find("btnScroll"); }
  rt::Point centre() const { return {stage.stageWidth() / 2.0, stage.stageHeight() / 2.0}; }
  void pressAt(rt::Point point) {
    device.runtime.pointer().moveTo(point);
    device.runtime.pointer().press();
  }
  // Moves relative to where the pointer is and then runs one frame, because the text follows the
  // pointer in the frame step.
  void dragBy(double dy) {
    const rt::Point at = device.runtime.pointer().position();
    device.runtime.pointer().moveTo({at.x, at.y + dy});
    device.runtime.runNextFrame();
  }
  // Holds for a long text, where bottom is below top in value; a short text has its stops the
  // other way round.
  void expectBetweenStops() {
    const ScrollStops& stops = panel->stops();
    EXPECT_LE(text().y(), stops.top);
    EXPECT_GE(text().y(), stops.bottom);
    EXPECT_GE(thumb().y(), ScrollStops::kThumbTop);
    EXPECT_LE(thumb().y(), ScrollStops::kThumbTop + ScrollStops::kThumbRun);
  }
};

TEST(PrivacyPolicyPanel, ShowsOnTopCentredAndScaledToTheStageHeight) {
  ShownPanel shown("/good");
  const auto& panel = *shown.panel->panel();
  EXPECT_TRUE(shown.panel->shown());
  // The last child is drawn over the others, so this is what being on top means.
  EXPECT_EQ(shown.stage.childAt(shown.stage.numChildren() - 1).get(), &panel);
  EXPECT_EQ(panel.x(), shown.centre().x);
  EXPECT_EQ(panel.y(), shown.centre().y);
  EXPECT_DOUBLE_EQ(panel.scaleY(), shown.stage.stageHeight() / 768.0);
  EXPECT_TRUE(panel.visible());
}

TEST(PrivacyPolicyPanel, DraggingStaysBetweenTheStops) {
  ShownPanel shown("/good");
  const ScrollStops stops = shown.panel->stops();
  shown.pressAt(shown.centre());
  for (int step = 0; step < 40; ++step) {
    // Five of the 40 steps (6, 13, 20, 27 and 34) go back by 90, the rest go up by 400: 35 × 400 −
    // 5 × 90 = 13,550 in all. The last step goes up, so the text must end exactly on its stop.
    shown.dragBy(step % 7 == 6 ? 90 : -400);  // mostly up, towards the end, with a few back
    shown.expectBetweenStops();
  }
  EXPECT_EQ(shown.text().y(), stops.bottom);
  EXPECT_DOUBLE_EQ(shown.thumb().y(), ScrollStops::kThumbTop + ScrollStops::kThumbRun);
  for (int step = 0; step < 40; ++step) {
    // 40 × 450 = 18,000 is more than the way up, so the text is sure to be pulled back against its
    // top stop.
    shown.dragBy(450);
    shown.expectBetweenStops();
  }
  EXPECT_EQ(shown.text().y(), stops.top);
  EXPECT_DOUBLE_EQ(shown.thumb().y(), ScrollStops::kThumbTop);

  // After the release the text stays where it is.
  shown.device.runtime.pointer().release();
  // An upward move would take the text off its top stop if the drag were still on; a downward one
  // would prove nothing there.
  shown.dragBy(-300);
  EXPECT_EQ(shown.text().y(), stops.top);
}

TEST(PrivacyPolicyPanel, APressGoesNoFurtherThanThePanel) {
  ShownPanel shown("/good");
  int scenePresses = 0;
  shown.stage.addEventListener(rt::events::press, "scene", [&](rt::Event&) { ++scenePresses; });
  shown.pressAt(shown.centre());
  EXPECT_EQ(scenePresses, 0);
  shown.device.runtime.pointer().release();
  shown.pressAt({2, 2});  // beside the panel
  EXPECT_EQ(scenePresses, 1);
}

TEST(PrivacyPolicyPanel, TheCloseButtonHidesWithoutDragging) {
  ShownPanel shown("/good");
  const auto& close = *shown.panel->panel()->find("btnClose");
  shown.pressAt(close.localToGlobal({0, 0}));
  EXPECT_FALSE(shown.panel->shown());
  EXPECT_FALSE(shown.panel->panel()->visible());
  EXPECT_EQ(shown.stage.numChildren(), 0);

  // The pointer has not been released since it pressed the close button. Had that press begun a
  // drag, the move below would carry the text along.
  shown.panel->show(shown.stage);
  const double y = shown.text().y();
  shown.dragBy(-200);
  EXPECT_EQ(shown.text().y(), y) << "the press on the close button began no drag";
}

TEST(PrivacyPolicyPanel, AShortTextSettlesAtItsBottomStopOnTheFirstStep) {
  Device device;
  const auto panel = device.start(kOffline);  // the built-in policy is short
  const ScrollStops stops = panel->stops();
  // Here the stops are reversed because the text is shorter than its window. The first frame after
  // the press then sets it on the bottom stop, though the pointer has not moved.
  ASSERT_GT(stops.bottom, stops.top);
  panel->show(device.runtime.stage());
  device.runtime.pointer().moveTo({640, 500});
  device.runtime.pointer().press();
  device.runtime.runNextFrame();
  EXPECT_EQ(panel->panel()->find("txt")->y(), stops.bottom);
}

TEST(PrivacyPolicyPanel, LinksOpenOnlyThroughTheAddressOpener) {
  Device device;
  const auto panel = device.start(kOffline);
  EXPECT_TRUE(panel->openLink("https://example.org/privacy"));
  EXPECT_FALSE(panel->openLink("javascript:alert(1)"));
  EXPECT_FALSE(panel->openLink("file:///etc/passwd"));
  // The recorder holds the one accepted address, so the two refused ones did not get as far as the
  // opener.
  EXPECT_EQ(device.opener.opened(), std::vector<std::string>{"https://example.org/privacy"});
}

TEST(PrivacyPolicyScroll, TheThumbFollowsTheTextBetweenItsEnds) {
  // The text runs over 1000 and the thumb over 555, so at −762, halfway, the thumb stands at −260
  // + 277.5 = 17.5.
  const ScrollStops stops{.top = -262, .bottom = -1262};
  EXPECT_DOUBLE_EQ(stops.thumbY(-262), -260);
  EXPECT_DOUBLE_EQ(stops.thumbY(-762), -260 + 555 / 2.0);
  EXPECT_DOUBLE_EQ(stops.thumbY(-1262), 295);
  // Equal stops leave no distance to divide by; the thumb must rest at its top and not become NaN.
  const ScrollStops equal{.top = 5, .bottom = 5};
  EXPECT_DOUBLE_EQ(equal.thumbY(5), -260);
}

}  // namespace
}  // namespace privacy
