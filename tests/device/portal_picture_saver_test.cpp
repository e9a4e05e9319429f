// The save dialog through the desktop portal, against a fake portal on a bus of the test's own:
// the D-Bus conversation is real, only the dialog is left out.
#include "runtime/device/portal_picture_saver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "runtime/debug_log.h"
#include "runtime/storage/posix_file_io.h"
#include "tests/device/fake_portal.h"
#include "tests/device/private_bus.h"
#include "tests/device/saved_files.h"
#include "tests/support/case_name.h"
#include "tests/support/temp_folder.h"

namespace rt {
namespace {

namespace fs = std::filesystem;
using test::FakePortal;
using test::PortalBehaviour;
using Order = PortalBehaviour::Order;

// Given to the savers here and expected back in the SaveFile call that the fake portal records.
constexpr const char* kTitle = "Save the picture";

using test::contentOf;
using test::namesIn;
using test::pictureBytes;

std::string linesOf(const LogCapture& log) {
  std::string all;
  for (const std::string& line : log.lines())
    all += "\n  " + line;
  return all;
}

// Runs the game loop's polls until `done`; false when it has not come in a long while (the
// bound keeps a broken conversation from hanging the tests; it is not a measure of speed).
template <class Done>
bool pollUntil(PortalPictureSaver& saver, Done done) {
  // A steady clock keeps the bound right even if the system time is set while a test runs.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    saver.poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// The places a picture can go, and savers that ask on a given bus.
class SaverPlaces : public testing::Test {
 protected:
  // Only the chosen folder is made beforehand. The pictures folder is left out on purpose: tests
  // take its absence as proof that the fallback was not used.
  SaverPlaces() { fs::create_directories(chosen); }

  // An empty `address` stands for a machine with no session bus, which is not the same as an
  // address where nothing listens. The savers share this fixture's disk and fallback folder, so a
  // test's saver must end before the fixture does.
  std::unique_ptr<PortalPictureSaver> saverOn(std::optional<std::string> address) {
    return std::make_unique<PortalPictureSaver>(std::move(address), disk, folder, kTitle);
  }

  // The order of these members matters: the two paths are taken from `temp`, and `folder` is built
  // from `disk` and `pictures`. Destruction runs the other way, so the temporary folder goes last.
  test::TempFolder temp;
  PosixFileIo disk;
  const fs::path chosen = temp.path() / "chosen";  // the folder the player picks in the dialog
  const fs::path pictures = temp.path() / "Pictures";
  FolderPictureSaver folder{disk, pictures};
};

// ...and a bus of the test's own.
class PortalSaverTest : public SaverPlaces {
 protected:
  // Skipping in SetUp keeps the test body from running, so no test has to cope with an empty bus
  // address.
  void SetUp() override {
    if (bus.address().empty()) GTEST_SKIP() << "dbus-daemon cannot start here: " << bus.problem();
  }

  // A saver that has reached the bus, so that its saves go out at once.
  std::unique_ptr<PortalPictureSaver> connectedSaver() {
    // The connection is made in the background and noticed by polling, hence the wait. A failure
    // is only an EXPECT because the fatal macros need a function that returns nothing.
    auto saver = saverOn(bus.address());
    EXPECT_TRUE(pollUntil(*saver, [&] { return saver->connected(); })) << "the bus was not reached";
    return saver;
  }

  // The behaviour with "{chosen}" in its addresses standing for the chosen folder.
  PortalBehaviour at(PortalBehaviour behaviour) const {
    if (behaviour.uris) {
      for (std::string& uri : *behaviour.uris) {
        if (std::size_t found = uri.find("{chosen}"); found != std::string::npos)
          uri.replace(found, 8, chosen.string());
      }
    }
    return behaviour;
  }

  test::PrivateBus bus;
};

// Another program on the same bus: it sends the game's connection `game` a Response on the
// request path `path` that accepts `uri`, as though it were the portal, and returns once the
// game's connection has received it (a ping sent after it has come back).
void forgeResponse(const std::string& address, const std::string& game, const std::string& path,
                   const std::string& uri) {
  GError* error = nullptr;
  // Reads the message before clearing the error, and leaves `error` null again so that the next
  // GLib call may fill it.
  const auto why = [&] {
    std::string message = error ? error->message : "no reason given";
    g_clear_error(&error);
    return message;
  };
  // A connection of its own gives the forger a unique bus name different from the portal's, and
  // that is what the saver can tell the two apart by. The message bus flag is needed for the bus
  // to assign such a name.
  GDBusConnection* forger = g_dbus_connection_new_for_address_sync(
      address.c_str(),
      static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                        G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
      nullptr, nullptr, &error);
  ASSERT_NE(forger, nullptr) << why();
  // With exit-on-close set, losing the bus would end the whole test process.
  g_dbus_connection_set_exit_on_close(forger, FALSE);
  GVariantBuilder results;
  g_variant_builder_init(&results, G_VARIANT_TYPE_VARDICT);
  // The null at the end marks the length, as the -1 below asks for.
  const char* uris[] = {uri.c_str(), nullptr};
  g_variant_builder_add(&results, "{sv}", "uris", g_variant_new_strv(uris, -1));
  // Sent to the game's unique name alone and not broadcast. The 0 is the answer for an accepted
  // dialog, and building the tuple uses up `results`.
  const bool sent = g_dbus_connection_emit_signal(forger, game.c_str(), path.c_str(),
                                                  "org.freedesktop.portal.Request", "Response",
                                                  g_variant_new("(ua{sv})", 0u, &results), &error);
  EXPECT_TRUE(sent) << why();
  // D-Bus keeps the order of messages from one sender to one receiver, so once the ping is
  // answered the Response sent before it has arrived as well.
  GVariant* pong = sent ? g_dbus_connection_call_sync(
                              forger, game.c_str(), "/", "org.freedesktop.DBus.Peer", "Ping",
                              nullptr, nullptr, G_DBUS_CALL_FLAGS_NONE, -1, nullptr, &error)
                        : nullptr;
  // Failures from here on are not fatal, so that the reply and the connection are still released.
  EXPECT_TRUE(!sent || pong) << why();
  if (pong) g_variant_unref(pong);
  g_object_unref(forger);
}

// The possible fates of a picture. Each has its own set of checks in the test below, covering the
// files, lastSaved and the number of log lines.
enum class Kept { AtTheChosenPlace, InThePicturesFolder, Nowhere };

struct AnswerCase {
  const char* what;
  PortalBehaviour behaviour;
  Kept kept;
  const char* logged;  // part of the saver's line

  friend void PrintTo(const AnswerCase& c, std::ostream* out) { *out << c.what; }
};

// The %20 must come out as spaces: the file is expected under the name \"Dish for Mum.jpg\".
const std::vector<std::string> kDishForMum = {"file://{chosen}/Dish%20for%20Mum.jpg"};

// PortalSaverTest already derives from testing::Test, so the parameter is added through the
// interface alone; TestWithParam would bring in a second Test base.
class PortalAnswerTest : public PortalSaverTest, public testing::WithParamInterface<AnswerCase> {};

TEST_P(PortalAnswerTest, KeepsThePictureWhereTheAnswerSays) {
  const AnswerCase& c = GetParam();
  // The portal must be on the bus before the saver asks, or the save would take the path for a
  // missing portal.
  FakePortal portal(bus.address(), at(c.behaviour));
  ASSERT_TRUE(portal.ready()) << portal.problem();
  auto saver = connectedSaver();
  // Started after the connection is up, so that the exact line counts below cover the save and
  // nothing earlier.
  LogCapture log;

  saver->save(pictureBytes(5), "Brisolde.jpg");

  // The save returned at once and the portal has answered; nothing comes of it until the game's
  // loop polls.
  ASSERT_TRUE(portal.waitForAnswers(1)) << "the portal was never asked";
  EXPECT_EQ(saver->waiting(), 1u);
  EXPECT_EQ(saver->lastSaved(), std::nullopt);
  EXPECT_EQ(namesIn(chosen), std::vector<std::string>{});
  EXPECT_FALSE(fs::exists(pictures));
  ASSERT_TRUE(pollUntil(*saver, [&] { return saver->waiting() == 0; }));

  const std::vector<test::SaveFileCall> calls = portal.calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].parentWindow, "");
  EXPECT_EQ(calls[0].title, kTitle);
  EXPECT_EQ(calls[0].currentName, "Brisolde.jpg");
  // The token becomes the last step of the request's object path, where D-Bus allows only ASCII
  // letters, digits and underscores.
  ASSERT_TRUE(calls[0].handleToken.has_value());
  EXPECT_FALSE(calls[0].handleToken->empty());
  EXPECT_TRUE(std::all_of(
      calls[0].handleToken->begin(), calls[0].handleToken->end(),
      [](char ch) { return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_'; }))
      << "a handle token is one step of an object path: " << *calls[0].handleToken;

  // A picture at the chosen place or a dialog that ended without one leaves a single line. The
  // fallback leaves two, because the reason and the final place are told separately.
  switch (c.kept) {
    case Kept::AtTheChosenPlace:
      EXPECT_EQ(saver->lastSaved(), chosen / "Dish for Mum.jpg");
      EXPECT_EQ(contentOf(chosen / "Dish for Mum.jpg"), pictureBytes(5));
      EXPECT_EQ(namesIn(chosen), std::vector<std::string>{"Dish for Mum.jpg"})
          << "no temporary file stays";
      EXPECT_FALSE(fs::exists(pictures));
      EXPECT_EQ(log.lines().size(), 1u) << linesOf(log);
      break;
    case Kept::InThePicturesFolder:
      EXPECT_EQ(saver->lastSaved(), pictures / "Brisolde.jpg");
      EXPECT_EQ(contentOf(pictures / "Brisolde.jpg"), pictureBytes(5));
      EXPECT_EQ(namesIn(chosen), std::vector<std::string>{});
      EXPECT_EQ(log.lines().size(), 2u) << "why, and where it went:" << linesOf(log);
      break;
    case Kept::Nowhere:
      EXPECT_EQ(saver->lastSaved(), std::nullopt);
      EXPECT_EQ(namesIn(chosen), std::vector<std::string>{});
      EXPECT_FALSE(fs::exists(pictures));
      EXPECT_EQ(log.lines().size(), 1u) << linesOf(log);
      break;
  }
  EXPECT_TRUE(log.contains(c.logged)) << "no line with: " << c.logged << linesOf(log);
}

// What separates the outcomes is whether the player said yes. A cancelled or otherwise ended
// dialog, or an answer that cannot be read, writes nothing. An accepted answer without a usable
// local place, or a SaveFile call that fails, still keeps the picture in the pictures folder. An
// answer sent before the call returns must work too, so the saver has to listen on the request
// path before it hears back from SaveFile.
INSTANTIATE_TEST_SUITE_P(
    Answers, PortalAnswerTest,
    testing::Values(
        AnswerCase{"accepted", {.uris = kDishForMum}, Kept::AtTheChosenPlace, "saved /"},
        AnswerCase{"accepted before the call returned",
                   {.order = Order::BeforeReturning, .uris = kDishForMum},
                   Kept::AtTheChosenPlace,
                   "saved /"},
        AnswerCase{"accepted at localhost",
                   {.uris = {{"file://localhost{chosen}/Dish%20for%20Mum.jpg"}}},
                   Kept::AtTheChosenPlace,
                   "saved /"},
        AnswerCase{"the first of two places",
                   {.uris = {{"file://{chosen}/Dish%20for%20Mum.jpg", "file://{chosen}/b.jpg"}}},
                   Kept::AtTheChosenPlace,
                   "saved /"},
        AnswerCase{"cancelled",
                   {.response = 1},
                   Kept::Nowhere,
                   "[runtime] picture saver: the save dialog was cancelled; nothing was written"},
        AnswerCase{"ended another way",
                   {.response = 2},
                   Kept::Nowhere,
                   "ended without a place (the portal ended the dialog with answer 2)"},
        AnswerCase{
            "an answer of the wrong form", {.wrongForm = true}, Kept::Nowhere, "wrong form (s)"},
        AnswerCase{"accepted without uris", {}, Kept::InThePicturesFolder, "named no place"},
        AnswerCase{"accepted with no uri",
                   {.uris = std::vector<std::string>{}},
                   Kept::InThePicturesFolder,
                   "named no place"},
        AnswerCase{"a web address",
                   {.uris = {{"https://example.com/Brisolde.jpg"}}},
                   Kept::InThePicturesFolder,
                   "which is not a local file: https://example.com/Brisolde.jpg"},
        AnswerCase{"a folder that is not there",
                   {.uris = {{"file://{chosen}/gone/Brisolde.jpg"}}},
                   Kept::InThePicturesFolder,
                   "cannot write the picture where the player chose"},
        AnswerCase{"SaveFile refused",
                   {.error = "org.freedesktop.portal.Error.NotAllowed"},
                   Kept::InThePicturesFolder,
                   "no save dialog (the portal's SaveFile failed: "
                   "GDBus.Error:org.freedesktop.portal.Error.NotAllowed"}),
    test::NameByWhat());

// The bus is reached but nobody owns the portal's name, so the bus itself answers the call with
// ServiceUnknown. That error text has to reach the log along with the saver's own reason.
TEST_F(PortalSaverTest, ABusWithoutAPortalKeepsThePictureInThePicturesFolder) {
  auto saver = saverOn(bus.address());
  LogCapture log;
  saver->save(pictureBytes(1), "Brisolde.jpg");
  ASSERT_TRUE(pollUntil(*saver, [&] { return saver->waiting() == 0; }));
  EXPECT_EQ(saver->lastSaved(), pictures / "Brisolde.jpg");
  EXPECT_EQ(contentOf(pictures / "Brisolde.jpg"), pictureBytes(1));
  EXPECT_TRUE(log.contains("no save dialog (no portal on the session bus: ")) << linesOf(log);
  EXPECT_TRUE(log.contains("org.freedesktop.DBus.Error.ServiceUnknown")) << linesOf(log);
}

TEST_F(PortalSaverTest, TwoSavesAtOnceAreTwoQuestionsEachAnsweredOnItsOwn) {
  // Each answer names a file after the token of its own call, so the file names show which answer
  // was matched to which picture. A mix-up would put the bytes of picture 2 under the first token.
  FakePortal portal(bus.address(), {.uris = {{"file://" + chosen.string() + "/{token}.jpg"}}});
  ASSERT_TRUE(portal.ready()) << portal.problem();
  auto saver = connectedSaver();

  saver->save(pictureBytes(1), "Brisolde.jpg");
  saver->save(pictureBytes(2), "Brisolde.jpg");
  ASSERT_TRUE(portal.waitForAnswers(2));
  ASSERT_TRUE(pollUntil(*saver, [&] { return saver->waiting() == 0; }));

  const std::vector<test::SaveFileCall> calls = portal.calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].currentName, "Brisolde.jpg");
  EXPECT_EQ(calls[1].currentName, "Brisolde.jpg") << "saving again proposes the same name";
  ASSERT_TRUE(calls[0].handleToken && calls[1].handleToken);
  // With equal tokens both requests would share one path, and their answers could not be told
  // apart.
  EXPECT_NE(*calls[0].handleToken, *calls[1].handleToken);
  EXPECT_EQ(contentOf(chosen / (*calls[0].handleToken + ".jpg")), pictureBytes(1));
  EXPECT_EQ(contentOf(chosen / (*calls[1].handleToken + ".jpg")), pictureBytes(2));
  // The places are taken in the order of the saves, so the second one is the last saved.
  EXPECT_EQ(saver->lastSaved(), chosen / (*calls[1].handleToken + ".jpg"));
}

// The portal's dialog is where replacing a file is agreed to, so the saver writes over the old one
// and adds no number. The pictures folder behaves differently and would give a second name.
TEST_F(PortalSaverTest, APictureReplacesTheFileThePlayerChoseToReplace) {
  temp.write("chosen/Dish for Mum.jpg", "the one from before");
  FakePortal portal(bus.address(), at({.uris = kDishForMum}));
  ASSERT_TRUE(portal.ready()) << portal.problem();
  auto saver = connectedSaver();

  saver->save(pictureBytes(3), "Brisolde.jpg");
  ASSERT_TRUE(pollUntil(*saver, [&] { return saver->waiting() == 0; }));

  EXPECT_EQ(contentOf(chosen / "Dish for Mum.jpg"), pictureBytes(3));
  EXPECT_EQ(namesIn(chosen), std::vector<std::string>{"Dish for Mum.jpg"});
}

// Uses saverOn and saves straight away, without the wait in connectedSaver. The save has to be
// held until the connection is there, then sent exactly once.
TEST_F(PortalSaverTest, ASaveAskedBeforeTheBusIsReachedGoesOutOnceItIs) {
  FakePortal portal(bus.address(), at({.uris = kDishForMum}));
  ASSERT_TRUE(portal.ready()) << portal.problem();
  auto saver = saverOn(bus.address());

  saver->save(pictureBytes(4), "Brisolde.jpg");
  ASSERT_TRUE(pollUntil(*saver, [&] { return saver->waiting() == 0; }));

  EXPECT_EQ(contentOf(chosen / "Dish for Mum.jpg"), pictureBytes(4));
  EXPECT_EQ(portal.calls().size(), 1u);
}

// A portal from before handle tokens answers on a path of its own, which the saver hears of
// only when the call returns; the Response then comes later, from the dialog.
TEST_F(PortalSaverTest, APortalThatAnswersOnItsOwnPathIsFollowedThere) {
  FakePortal portal(bus.address(), at({.order = Order::OnItsOwnPath, .uris = kDishForMum}));
  ASSERT_TRUE(portal.ready()) << portal.problem();
  auto saver = connectedSaver();
  LogCapture log;

  saver->save(pictureBytes(6), "Brisolde.jpg");
  ASSERT_TRUE(portal.waitForAnswers(1));
  // The log line shows that the saver now listens on the portal's path. Released any earlier, the
  // Response could pass before anyone listened, and the save would wait for good.
  ASSERT_TRUE(pollUntil(*saver, [&] { return log.contains("answers on its own request path"); }));
  EXPECT_EQ(saver->waiting(), 1u);
  portal.sendHeldResponses();
  ASSERT_TRUE(pollUntil(*saver, [&] { return saver->waiting() == 0; }));

  EXPECT_EQ(contentOf(chosen / "Dish for Mum.jpg"), pictureBytes(6));
}

// Any program on the session bus can predict the request path and answer there first; only the
// portal's own answer may choose where the picture goes.
TEST_F(PortalSaverTest, AResponseFromAnotherProgramIsNotTheAnswer) {
  // The real answer is held back, so the forged one is sure to come first.
  FakePortal portal(bus.address(), at({.order = Order::WhenTold, .uris = kDishForMum}));
  ASSERT_TRUE(portal.ready()) << portal.problem();
  auto saver = connectedSaver();
  const fs::path forgers = temp.path() / "forger";
  // The forger's folder has to exist: if it did not, a wrongly accepted answer would fail to write
  // there and the check for an empty folder would prove nothing.
  fs::create_directories(forgers);
  LogCapture log;

  saver->save(pictureBytes(10), "Brisolde.jpg");
  ASSERT_TRUE(portal.waitForAnswers(1));
  // The recorded call supplies the saver's unique name and the request path, which makes the
  // forged signal match the real one in everything but its sender.
  const test::SaveFileCall call = portal.calls().at(0);
  ASSERT_NO_FATAL_FAILURE(forgeResponse(bus.address(), call.sender, call.handle,
                                        "file://" + (forgers / "Brisolde.jpg").string()));
  // One poll is enough, because forgeResponse returns only after the signal has reached the
  // saver's connection.
  saver->poll();
  EXPECT_EQ(saver->waiting(), 1u) << "the forged answer was taken:" << linesOf(log);
  EXPECT_EQ(namesIn(forgers), std::vector<std::string>{});

  // The request must have survived the forgery: the portal's own answer still completes it.
  portal.sendHeldResponses();
  ASSERT_TRUE(pollUntil(*saver, [&] { return saver->waiting() == 0; }));
  EXPECT_EQ(saver->lastSaved(), chosen / "Dish for Mum.jpg");
  EXPECT_EQ(contentOf(chosen / "Dish for Mum.jpg"), pictureBytes(10));
  EXPECT_EQ(namesIn(forgers), std::vector<std::string>{});
}

TEST_F(PortalSaverTest, APortalThatRestartsWhileTheDialogIsOpenLosesNoPicture) {
  auto saver = saverOn(bus.address());
  LogCapture log;
  // Held in an optional so that the portal can leave the bus in the middle of the test and another
  // can take its place, while the saver keeps one connection throughout.
  std::optional<FakePortal> portal;
  portal.emplace(bus.address(), PortalBehaviour{.order = Order::Never});
  ASSERT_TRUE(portal->ready()) << portal->problem();

  saver->save(pictureBytes(11), "Brisolde.jpg");
  // This saver may not have reached the bus yet, and it gets there through polls, so the test
  // polls until the call is recorded. Waiting on the portal alone would not move the saver
  // forward.
  ASSERT_TRUE(pollUntil(*saver, [&] { return portal->calls().size() == 1; }));
  ASSERT_TRUE(portal->waitForAnswers(1));
  // Destroying the portal takes its name off the bus. The saver must treat that as the end of the
  // open request, since no Response can follow.
  portal.reset();
  ASSERT_TRUE(pollUntil(*saver, [&] { return saver->waiting() == 0; }));

  EXPECT_EQ(contentOf(pictures / "Brisolde.jpg"), pictureBytes(11));
  EXPECT_TRUE(log.contains("no save dialog (the portal went away while the dialog was open)"))
      << linesOf(log);

  // The portal that comes back is asked the next time.
  portal.emplace(bus.address(), at({.uris = kDishForMum}));
  ASSERT_TRUE(portal->ready()) << portal->problem();
  saver->save(pictureBytes(12), "Brisolde.jpg");
  ASSERT_TRUE(pollUntil(*saver, [&] { return saver->waiting() == 0; }));
  EXPECT_EQ(contentOf(chosen / "Dish for Mum.jpg"), pictureBytes(12));
  // One call only: the new portal is asked for the second picture, and the first, already kept in
  // the pictures folder, is not asked about again.
  EXPECT_EQ(portal->calls().size(), 1u);
}

TEST_F(PortalSaverTest, ABusThatGoesAwayWhileTheDialogIsOpenLosesNoPicture) {
  FakePortal portal(bus.address(), {.order = Order::Never});
  ASSERT_TRUE(portal.ready()) << portal.problem();
  auto saver = connectedSaver();
  LogCapture log;

  saver->save(pictureBytes(7), "Brisolde.jpg");
  ASSERT_TRUE(portal.waitForAnswers(1));
  // stop returns once the daemon has ended, so the connection is lost while the dialog still
  // counts as open.
  bus.stop();
  ASSERT_TRUE(pollUntil(*saver, [&] { return saver->waiting() == 0; }));

  EXPECT_EQ(contentOf(pictures / "Brisolde.jpg"), pictureBytes(7));
  // A daemon that stops may first tell that the portal left it.
  EXPECT_TRUE(log.contains("no save dialog (the session bus closed") ||
              log.contains("no save dialog (the portal went away while the dialog was open)"))
      << linesOf(log);

  // Later saves get no dialog either.
  saver->save(pictureBytes(8), "Brisolde.jpg");
  ASSERT_TRUE(pollUntil(*saver, [&] { return saver->waiting() == 0; }));
  // The first picture already holds \"Brisolde.jpg\" in this folder, so the second one gets the
  // next number and replaces nothing.
  EXPECT_EQ(saver->lastSaved(), pictures / "Brisolde-2.jpg");
  EXPECT_EQ(contentOf(pictures / "Brisolde-2.jpg"), pictureBytes(8));
}

TEST_F(PortalSaverTest, ASaveStillOpenWhenTheGameEndsIsDroppedQuietly) {
  FakePortal portal(bus.address(), {.order = Order::Never});
  ASSERT_TRUE(portal.ready()) << portal.problem();
  auto saver = connectedSaver();
  LogCapture log;

  saver->save(pictureBytes(9), "Brisolde.jpg");
  ASSERT_TRUE(portal.waitForAnswers(1));
  // Destroying the saver with a request open must not fall back to the pictures folder: the player
  // never answered, so no file and no log line may appear.
  saver.reset();

  EXPECT_EQ(namesIn(chosen), std::vector<std::string>{});
  EXPECT_FALSE(fs::exists(pictures));
  EXPECT_TRUE(log.lines().empty()) << linesOf(log);
}

// Derives from SaverPlaces directly, so these tests start no daemon and run even where dbus-daemon
// is missing.
class NoPortalSaverTest : public SaverPlaces {};

TEST_F(NoPortalSaverTest, WithoutABusThePictureGoesToThePicturesFolderAtTheNextPoll) {
  auto saver = saverOn(std::nullopt);
  LogCapture log;

  saver->save(pictureBytes(1), "Brisolde.jpg");
  EXPECT_EQ(saver->waiting(), 1u) << "the answer comes from the loop, never inside save";
  EXPECT_FALSE(fs::exists(pictures));
  // With no bus there is nothing to wait for, so a single poll settles the save.
  saver->poll();

  EXPECT_EQ(saver->waiting(), 0u);
  EXPECT_EQ(saver->lastSaved(), pictures / "Brisolde.jpg");
  EXPECT_EQ(contentOf(pictures / "Brisolde.jpg"), pictureBytes(1));
  EXPECT_TRUE(log.contains("no save dialog (there is no session bus); keeping the picture in " +
                           pictures.string()))
      << linesOf(log);
}

TEST_F(NoPortalSaverTest, ABusThatCannotBeReachedSendsThePictureToThePicturesFolder) {
  // The address is well formed but no socket exists at that path. The failure may take several
  // polls to come in, hence pollUntil and not a single poll.
  auto saver = saverOn("unix:path=" + (temp.path() / "no-bus-here").string());
  LogCapture log;
  saver->save(pictureBytes(2), "Brisolde.jpg");
  ASSERT_TRUE(pollUntil(*saver, [&] { return saver->waiting() == 0; }));
  EXPECT_EQ(contentOf(pictures / "Brisolde.jpg"), pictureBytes(2));
  EXPECT_TRUE(log.contains("no save dialog (cannot reach the session bus: ")) << linesOf(log);
}

TEST_F(NoPortalSaverTest, ANameThatIsNoPlainFileNameAsksNoDialog) {
  auto saver = saverOn(std::nullopt);
  LogCapture log;
  saver->save(pictureBytes(3), "../Brisolde.jpg");
  // The name is refused inside save itself, before anything is queued. The poll that follows shows
  // that nothing was left to write later, not even in the pictures folder, which \"../\" would
  // have stepped out of.
  EXPECT_EQ(saver->waiting(), 0u);
  saver->poll();
  EXPECT_EQ(saver->lastSaved(), std::nullopt);
  EXPECT_FALSE(fs::exists(pictures));
  EXPECT_TRUE(log.contains("refused the name \"../Brisolde.jpg\"")) << linesOf(log);
}

}  // namespace
}  // namespace rt
