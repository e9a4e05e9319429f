// The cross-promotion client against a real HTTP server on loopback: the exact requests of a
// run, the windows that keep them from being repeated, and every way a server answers badly.
#include <gtest/gtest.h>

#include "tests/crosspromo/client_fixture.h"
#include "tests/support/case_name.h"

namespace com::kalvoran::test {
namespace {

using namespace std::chrono_literals;

// Builds the exact request target of an auth call, compared as a whole string, so the order of the
// parameters counts too. The game key appears twice, as key and again as installed_games. An empty
// udid gives "&udid=&instantiate=true", which is what a device without an id sends.
std::string auth(bool install, const std::string& udid) {
  return std::string("/index.php?r=getAuth/index&key=") + kKey +
         "&install=" + (install ? "true" : "false") + "&udid=" + udid +
         "&instantiate=true&installed_games=" + kKey;
}

// Walks one run in order: the auth answer fills the lists, each client call then sends one report
// or request, and a second start on the same storage shows what was kept.
TEST_F(ClientTest, ARunSendsEveryRequestOfTheProtocolAsTheServerReceivesIt) {
  server.answer("getAuth/index", {.body = acceptedAuth()});
  start();
  // This waits for the answer to be handled as well as for the request to arrive. Without that the
  // at(0) lookups below could find empty lists, and the reports would not carry master id 4711.
  ASSERT_TRUE(requestsReach(1));
  EXPECT_TRUE(client->loadedAuth());
  EXPECT_EQ(client->masterId(), 4711);

  rt::Container root;
  client->showMoreGamesApp(root);
  client->moreAppSendClick(screen.taken.at(0).games->at(0));
  client->getCampaign();
  const BannerGame bubble = banners.prepared.at(0).games->at(0);
  client->impressionBannerV2(bubble);
  client->impressionBannerV1(*banners.prepared.at(0).games);
  client->bannerClick(bubble);
  // Seven is the auth plus one request for each of the six client calls above.
  ASSERT_TRUE(requestsReach(7));

  const std::string id = udid();
  const std::vector<std::string> expected = {
      auth(true, id),
      "/index.php?r=sendData/moreappsImpression&id_campaigns=12_34%2C56_78&master_id=4711"
      "&device_id=" +
          id,
      "/index.php?r=sendData/moreappsClick&id_campaign=12&game_id=34&master_id=4711&device_id=" +
          id,
      std::string("/index.php?r=campaign/view&key=") + kKey + "&installed_games=" + kKey,
      "/index.php?r=sendData/impression&id_campaign=70&master_id=4711&device_id=" + id +
          "&game_id=7",
      "/index.php?r=sendData/impression/&id_campaigns=70_7%2C80_8&master_id=4711&device_id=" + id,
      "/index.php?r=sendData/click",
  };
  auto targets = server.targets();
  // The reports go out together; the server may take them in any order.
  std::sort(targets.begin() + 1, targets.end());
  // The first element stays out of both sorts, so the comparison still proves that the auth went
  // out before the reports.
  auto sorted = expected;
  std::sort(sorted.begin() + 1, sorted.end());
  EXPECT_EQ(targets, sorted);

  // The click's target in the list above has no parameters because they travel in the form body.
  // There creative_id holds the campaign id, 70 for game 7.
  for (const auto& request : server.requests()) {
    if (request.method != "POST") continue;
    EXPECT_EQ(request.body, "id_game=7&device_id=" + id + "&creative_id=70&master_id=4711");
    EXPECT_EQ(request.contentType, "application/x-www-form-urlencoded");
  }
  // One address comes from the click on the more-games list and one from the banner click. Both
  // are for Bubble Bakery, hence the same text twice; the impressions open nothing.
  EXPECT_EQ(opener.opened(), (std::vector<std::string>{"market://details?id=com.example.bubble",
                                                       "market://details?id=com.example.bubble"}));

  // The next start of the game on this device: the stored id, no longer an install.
  start();
  // The server outlives the client and keeps counting, so the new auth is request 7 + 1 = 8.
  ASSERT_TRUE(requestsReach(8));
  EXPECT_EQ(server.targets().back(), auth(false, id));
}

// The refused auth leaves the client without a list, so opening the screen has to ask for one.
// Time here is virtual and moves only through after().
TEST_F(ClientTest, AListIsAskedForOnlyWhenNoneCameAndItsWindowAllows) {
  server.answer("getAuth/index", {.body = R"({"success":false})"});
  start();
  ASSERT_TRUE(requestsReach(1));
  rt::Container root;
  after(1000ms);
  client->showMoreGamesApp(root);  // within 1.5 s of init
  // One request is already there, so what matters is the wait for nothing pending: a request sent
  // by mistake would be finished and counted before the check below.
  ASSERT_TRUE(requestsReach(1));
  EXPECT_EQ(server.requests().size(), 1u);

  // 1000 + 600 = 1600 ms since init, just past the 1.5 s window.
  after(600ms);
  client->showMoreGamesApp(root);
  client->showMoreGamesApp(root);  // the first is under way
  ASSERT_TRUE(requestsReach(2));
  EXPECT_EQ(server.targets(),
            (std::vector<std::string>{auth(true, udid()), std::string("/index.php?r=campaign/"
                                                                      "viewMoreapps&key=") +
                                                              kKey + "&installed_games=" + kKey}));
  // A list that came by itself does not open the screen: only an accepted auth answer does.
  EXPECT_EQ(client->moreGameListloaded(), 1);
  EXPECT_EQ(screen.opened, 0);
  // Another 2 s puts the window out of play, so only the list that has already come can hold the
  // request back.
  after(2000ms);
  client->showMoreGamesApp(root);
  ASSERT_TRUE(requestsReach(2));
  EXPECT_EQ(server.requests().size(), 2u) << "a list has come: none is asked for again";
}

// start() has already called init, so this call is the second. A request of its own would raise
// the count to two, while its two numbers are read back as the banner version and alignment.
TEST_F(ClientTest, ASecondInitChangesOnlyTheBannerSettings) {
  start();
  client->init(kKey, 1, -1);
  ASSERT_TRUE(requestsReach(1));
  EXPECT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(client->bannerVersion(), 1);
  EXPECT_EQ(client->bannerAlign(), -1);
}

struct NetworkCase {
  std::string what;
  std::chrono::milliseconds between;
  std::size_t auths;
};

class NetworkChanges : public ClientTest, public testing::WithParamInterface<NetworkCase> {};

// With 2000 ms between the events the second is dropped: the start and the first event make 1 + 1
// = 2 requests. With 7000 ms it is sent too, making 1 + 2 = 3. So auths counts the requests sent
// by network events, without the one at start.
TEST_P(NetworkChanges, SendAuthAgainOnlyOnceItsWindowHasClosed) {
  server.answer("getAuth/index", {.body = acceptedAuth()});
  start();
  ASSERT_TRUE(requestsReach(1));
  after(6100ms);  // the first window closes
  client->hndNewWork();
  ASSERT_TRUE(requestsReach(2));
  after(GetParam().between);
  client->hndNewWork();
  ASSERT_TRUE(requestsReach(1 + GetParam().auths));
  EXPECT_EQ(server.requests().size(), 1 + GetParam().auths);
  EXPECT_TRUE(log.contains("[NTWORK EVENT]:"));
  // Each accepted answer is taken in full again.
  EXPECT_EQ(screen.taken.size(), 1 + GetParam().auths);
}

INSTANTIATE_TEST_SUITE_P(Windows, NetworkChanges,
                         testing::Values(NetworkCase{"two_seconds_apart", 2000ms, 1},
                                         NetworkCase{"seven_seconds_apart", 7000ms, 2}),
                         rt::test::NameByWhat());

// ---------------------------------------------------------------------------------------------
// Bad answers

struct BadCase {
  std::string what;
  // Plays no part when the server is stopped, as nothing is left to send it.
  Answer answer;
  bool stopTheServer = false;
};

class BadAuthAnswers : public ClientTest, public testing::WithParamInterface<BadCase> {};

// The first half checks that a bad answer leaves no trace in the client, the screen or the
// banners. The second half checks that it does not block a later good one.
TEST_P(BadAuthAnswers, AreDroppedAndTheNextGoodAnswerIsTaken) {
  server.answer("getAuth/index", GetParam().answer);
  if (GetParam().stopTheServer) server.stop();
  // The limits are in real time and far below the 10 s that until() allows, so a held answer ends
  // as a failure and not as a stuck test. The size limit is 65536 bytes, less than the huge body
  // below.
  const rt::WebSettings settings{
      .connectTimeoutMs = 1000, .totalTimeoutMs = 1000, .maxAnswerBytes = 64 * 1024};
  start(settings);
  // Waits on the client's side alone, since a stopped server may never count a request.
  ASSERT_TRUE(until([&] { return web->pending() == 0; }));
  EXPECT_FALSE(client->loadedAuth());
  EXPECT_FALSE(client->moreGamesEnable());
  EXPECT_TRUE(screen.taken.empty());
  EXPECT_TRUE(banners.prepared.empty());
  if (GetParam().stopTheServer) return;

  server.answer("getAuth/index", {.body = acceptedAuth()});
  // Passes the auth window in virtual time; otherwise the network event would send nothing and the
  // good answer would never be fetched.
  after(6100ms);
  client->hndNewWork();
  ASSERT_TRUE(until([&] { return client->loadedAuth(); }));
  EXPECT_TRUE(client->moreGamesEnable());
  EXPECT_EQ(client->moreGamesAppList(), "12_34,56_78");
}

// Well-formed JSON with success true and over 100000 bytes long, so its contents give no reason to
// refuse it; only its size or the time it takes can.
const std::string huge = std::string(R"({"success":true,"x":")") + std::string(100000, 'x') + "\"}";

INSTANTIATE_TEST_SUITE_P(
    Auth, BadAuthAnswers,
    testing::Values(BadCase{"refused", {}, true},
                    BadCase{"no_answer_in_time", {.way = Answer::Way::Hold}},
                    BadCase{"HTTP_500", {.way = Answer::Way::Error}},
                    BadCase{"not_JSON", {.body = "<html>hello</html>"}},
                    BadCase{"a_JSON_array", {.body = "[1,2,3]"}},
                    BadCase{"success_as_text", {.body = R"({"success":"true","master_id":9})"}},
                    BadCase{"success_false", {.body = R"({"success":false,"moreapps":{}})"}},
                    BadCase{"too_big", {.body = huge}},
                    BadCase{"a_slow_trickle", {.way = Answer::Way::Trickle, .body = huge}}),
    rt::test::NameByWhat());

// Success is a real true, so the answer is accepted as a whole while each wrongly typed field is
// passed over. The text "4711" is not read as a number and gives master id 0, and 2.5 is not cut
// to an alignment of 2.
TEST_F(ClientTest, AnswerFieldsOfAnotherTypeAreAbsentNeverACrash) {
  server.answer("getAuth/index", {.body = R"({"success":true,"master_id":"4711","banners":[1],
                  "moreapps":{"total":"2","games":{"a":1}},"banner_version":"x","banner_align":2.5})"});
  start();
  ASSERT_TRUE(until([&] { return client->getAuthLoaded() == 1; }));
  EXPECT_TRUE(client->loadedAuth());
  EXPECT_EQ(client->masterId(), 0);
  EXPECT_FALSE(client->moreGamesEnable());
  EXPECT_EQ(client->bannerVersion(), 2);
  EXPECT_EQ(client->bannerAlign(), 0);
  EXPECT_TRUE(banners.prepared.empty());
}

TEST_F(ClientTest, AListAnswerWithoutGamesIsRejectedAndLogged) {
  server.answer("getAuth/index", {.body = R"({"success":false})"});
  // Valid JSON without a games array, followed by a raw newline and a control byte. The event text
  // below must show these two as the visible characters \n and \x01.
  server.answer("campaign/viewMoreapps", {.body = "{\"total\":3}\n\x01"});
  start();
  ASSERT_TRUE(requestsReach(1));
  after(1600ms);
  rt::Container root;
  client->showMoreGamesApp(root);
  ASSERT_TRUE(requestsReach(2));
  // The flag says that an answer came, not that its list was usable: nothing reached the screen.
  EXPECT_EQ(client->moreGameListloaded(), 1);
  EXPECT_TRUE(screen.taken.empty());
  EXPECT_EQ(client->testEventText(), "KalVoran.getMoreApps: {\"total\":3}\\n\\x01");
  EXPECT_TRUE(log.contains("Cant't load the KalVoran API. Put a correct game key."));
}

// An id from the server becomes a number in the reports, and an address one the device may open.
TEST_F(ClientTest, WhatTheServerSendsStaysDataInTheReports) {
  // The campaign id is text that tries to add a parameter of its own. It becomes 0, not the
  // leading 1, so the report keeps master_id=5.
  server.answer("getAuth/index",
                {.body = R"({"success":true,"master_id":5,"moreapps":{"total":1,"games":[
                  {"campaign_id":"1&master_id=99","id_game":2,"market_url":"file:///etc/passwd"}]}})"});
  start();
  ASSERT_TRUE(until([&] { return client->loadedAuth(); }));
  EXPECT_EQ(client->moreGamesAppList(), "0_2");
  client->moreAppSendClick(screen.taken.at(0).games->at(0));
  ASSERT_TRUE(requestsReach(2));
  EXPECT_EQ(server.targets().back(),
            "/index.php?r=sendData/moreappsClick&id_campaign=0&game_id=2&master_id=5&device_id=" +
                udid());
  // The click is still reported, but a file: address is not handed to the device.
  EXPECT_TRUE(opener.opened().empty());
}

// ---------------------------------------------------------------------------------------------
// The screen, the keys and the focus

TEST_F(ClientTest, AnAuthAnswerWithoutGamesClosesAnOpenScreenAndKeepsItClosed) {
  // Must be set before start, so that the screen can open from its cache while the auth is held
  // without an answer.
  screen.cached = true;
  server.answer("getAuth/index", {.way = Answer::Way::Hold});
  const rt::WebSettings quick{.totalTimeoutMs = 500};
  start(quick);
  EXPECT_TRUE(client->moreGamesEnable()) << "from the cache";
  rt::Container root;
  client->showMoreGamesApp(root);
  EXPECT_TRUE(screen.shown);
  ASSERT_TRUE(until([&] { return web->pending() == 0; }));

  // Only the total is 0 here; the games array still holds two entries. The total therefore decides
  // that there is nothing to show, and it outweighs the cached entries too.
  server.answer("getAuth/index", {.body = acceptedAuth(0)});
  after(6100ms);
  client->hndNewWork();
  ASSERT_TRUE(until([&] { return client->loadedAuth(); }));
  EXPECT_FALSE(screen.shown);
  EXPECT_EQ(screen.dismissed, 1);
  client->showMoreGamesApp(root);
  EXPECT_FALSE(screen.shown);
}

// The second init sets alignment 1 before the network is run. The answer's banner_align of 0 then
// leaves that 1 alone, while its image names are still taken and put under the server's upload
// folder, horizontal first.
TEST_F(ClientTest, ABannerAlignmentOfNoneLeavesItAsItWas) {
  server.answer("getAuth/index", {.body = acceptedAuth(2, 0)});
  start();
  client->init(kKey, 2, 1);
  ASSERT_TRUE(until([&] { return client->loadedAuth(); }));
  EXPECT_EQ(client->bannerAlign(), 1);
  EXPECT_EQ(banners.backgroundAddresses,
            (std::vector<std::string>{server.address() + "images/uploads/banner_h.png",
                                      server.address() + "images/uploads/banner_v.png"}));
}

// The listener counts the keys that get past the client. Back and Menu both close an open screen
// and are used up by it; a Back pressed with the screen closed goes through, so the count ends at
// 1.
TEST_F(ClientTest, TheBackKeyClosesAnOpenScreenAndGoesNoFurther) {
  screen.cached = true;
  start();
  int reachedTheGame = 0;
  runtime.app().addEventListener(
      rt::events::keyDown, "game", [&](rt::Event&) { ++reachedTheGame; }, 10);
  rt::Container root;
  client->showMoreGamesApp(root);
  runtime.app().pressKey(rt::Key::Back);
  EXPECT_FALSE(screen.shown);
  EXPECT_EQ(reachedTheGame, 0);
  EXPECT_FALSE(runtime.app().exitRequested()) << "the back key's default is suppressed";

  runtime.app().pressKey(rt::Key::Back);
  EXPECT_EQ(reachedTheGame, 1) << "with the screen closed the game hears the key";
  client->showMoreGamesApp(root);
  runtime.app().pressKey(rt::Key::Menu);
  EXPECT_FALSE(screen.shown);
  EXPECT_EQ(reachedTheGame, 1);
}

TEST_F(ClientTest, KnowsWhenTheAppIsInTheBackground) {
  start();
  runtime.app().deactivate();
  EXPECT_TRUE(client->appDeactivatedNow());
  runtime.app().activate();
  EXPECT_FALSE(client->appDeactivatedNow());
}

// The auth is held, so no master id can have come when the impression is sent. It goes out at once
// with 0 and does not wait for the auth.
TEST_F(ClientTest, ReportsBeforeTheFirstAcceptedAnswerCarryMasterIdZero) {
  server.answer("getAuth/index", {.way = Answer::Way::Hold});
  start({.totalTimeoutMs = 300});
  client->impressionBannerV2({.gameId = 3, .campaignId = 4});
  ASSERT_TRUE(until([&] { return server.requests().size() >= 2; }));
  // The two go out together; the server may take either first.
  const auto targets = server.targets();
  const auto impression = std::find_if(targets.begin(), targets.end(), [](const auto& target) {
    return target.find("sendData/impression") != std::string::npos;
  });
  ASSERT_NE(impression, targets.end());
  // The ampersand after the zero makes sure that 0 is the whole value.
  EXPECT_NE(impression->find("&master_id=0&"), std::string::npos) << *impression;
}

// ---------------------------------------------------------------------------------------------
// The device id

TEST_F(ClientTest, TheDeviceIdIsTheSameOnEveryCallAndRunAndNeverTheMachinesOwn) {
  start();
  const extension::Kalvoran facility(*deviceId);
  const std::string first = facility.uniqueId();
  EXPECT_EQ(facility.uniqueId(), first);
  // A second object on the same file and salt must give the same id, which shows that it follows
  // from these inputs and not from anything kept in the first object.
  const rt::DeviceId again({folder.path() / "machine-id"}, "salt");
  EXPECT_EQ(extension::Kalvoran(again).uniqueId(), first);
  EXPECT_EQ(first.find(kMachineId), std::string::npos);
  EXPECT_EQ(client->udid(), first);
  EXPECT_EQ(stores->get(utils::Data::store, KalVoran::UDID), first);
  EXPECT_EQ(facility.version(), "1.desktop.1");
  EXPECT_THROW(facility.uniqueId("advertising"), extension::ExtensionError);
}

TEST_F(ClientTest, ADeviceWithoutAnIdStillRegistersAndAsksAgainNextTime) {
  // Must come before start(), which builds the device id from this file; the fixture's constructor
  // has already written it.
  std::filesystem::remove(folder.path() / "machine-id");
  start();
  ASSERT_TRUE(requestsReach(1));
  // The empty text is passed directly because udid() dereferences the device's id, and here there
  // is none.
  EXPECT_EQ(server.targets().at(0), auth(true, ""));
  // Nothing is stored in place of the missing id, so an empty one cannot be mistaken for a real id
  // at the next start.
  EXPECT_EQ(stores->get(utils::Data::store, KalVoran::UDID), std::nullopt);
  EXPECT_TRUE(log.contains("[crosspromo] ERROR::"));
}

}  // namespace
}  // namespace com::kalvoran::test
