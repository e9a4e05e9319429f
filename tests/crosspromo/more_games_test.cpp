// The more-games screen: its cache of the server's list and icons, the icon downloads and their
// retries, a list of any length in eleven rows, a corrupt cache that heals, and the finger.
#include <gtest/gtest.h>

#include <fstream>

#include "crosspromo/more_games_cache.h"
#include "runtime/storage/length_prefixed.h"
#include "tests/crosspromo/more_games_fixture.h"
#include "tests/support/case_name.h"

namespace com::kalvoran::test {
namespace {

bool allIconsShown(const MoreGamesApp& model) {
  for (int i = 0; i < static_cast<int>(model.viewList().size()); ++i)
    if (!model.getGameInfo(i) || !model.getGameInfo(i)->icon_bmp) return false;
  return true;
}

std::string fileText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The stream is a temporary, closed at the end of the statement, so the bytes are in the file
// before the caller goes on.
void writeFile(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

TEST_F(MoreGamesTest, IconsArriveAreCachedWithTheListAndARestartOfflineShowsTheSameAtOnce) {
  for (int i = 1; i <= 3; ++i)
    icons.serve("icon" + std::to_string(i) + ".png");
  start().take(list(3));
  EXPECT_EQ(model->viewList(), (std::vector<std::string>{"1_1", "2_2", "3_3"}));
  model->open(runtime.stage());
  const auto firstRow = model->view().rows().at(0);
  EXPECT_TRUE(firstRow->find("loadingCircle")->visible()) << "no icon yet";
  ASSERT_TRUE(framesUntil([&] { return allIconsShown(*model); }));
  EXPECT_FALSE(firstRow->find("loadingCircle")->visible());
  EXPECT_EQ(std::dynamic_pointer_cast<rt::TextField>(firstRow->find("txtTitle"))->text(), "Game 1");

  EXPECT_EQ(rt::decodeLengthPrefixed(fileText(cached("list_gamekey.jsn"))), "1_1,2_2,3_3");
  for (const auto* folder : {"1/1", "2/2", "3/3"}) {
    const auto info = rt::decodeLengthPrefixed(fileText(cached(std::string(folder) + "/info.jsn")));
    ASSERT_TRUE(info) << folder;
    EXPECT_NE(info->find("\"icon_loaded\":true"), std::string::npos) << *info;
    EXPECT_TRUE(rt::decodeImage([&] {
      const auto bytes = fileText(cached(std::string(folder) + "/ico.ibm"));
      return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
    }()))
        << folder;
  }

  const int asked = icons.asked("icon1.png");
  start();  // the next start, and no list comes
  EXPECT_EQ(model->viewList().size(), 3u);
  EXPECT_TRUE(allIconsShown(*model)) << "from the disk, before any frame";
  // 200 frames are about 6.7 s of the runtime's clock, well past the 30 frames a first download
  // waits, so a needless request would show in the count.
  frames(200);
  EXPECT_EQ(icons.asked("icon1.png"), asked);
}

TEST_F(MoreGamesTest, TheCachedListReadsBackAsItWasWrittenEmptyKeysInTheirPlaces) {
  files.emplace(io, rt::DeviceFolders::underDataDir(data.path()));
  MoreGamesCache cache(*files, "gamekey");
  // Keys are joined by commas in the file, so a split that drops empty parts would shorten {"1_1",
  // ""} to one key and move "2_2" of {"", "2_2"} to the front.
  const std::vector<std::vector<std::string>> lists = {
      {"1_1"}, {"1_1", "2_2", "3_3"}, {"", "2_2"}, {"1_1", "", "3_3"}, {"1_1", ""}, {"", ""},
  };
  for (const auto& keys : lists) {
    cache.writeList(keys);
    EXPECT_EQ(cache.readList(), keys) << testing::PrintToString(keys);
  }
}

TEST_F(MoreGamesTest, AnIconThatFailsIsRetriedAfterAGrowingDelayAndNeverMoreOften) {
  start().take(list(1));  // the icon host has no icon1.png: every attempt fails
  // Steps the frames, then waits in real time for pending requests with the runtime standing
  // still, so the count covers each attempt begun by that frame and none after it.
  const auto settled = [&](int frameCount) {
    frames(frameCount);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (web.pending() > 0 && std::chrono::steady_clock::now() < until) {
      web.wait(10);
      web.poll();
    }
    return icons.asked("icon1.png");
  };
  // Queued first: 30 frames; then 30, 60, 90 frames after each attempt.
  EXPECT_EQ(settled(29), 0);
  // The checks straddle each attempt by a frame: waits of 30, 30, 60 and 90 frames add up to
  // attempts at frames 30, 60, 120 and 210, and the counts are read at 29 and 31, 59 and 61, and
  // so on.
  EXPECT_EQ(settled(2), 1);   // frame 31
  EXPECT_EQ(settled(28), 1);  // frame 59
  EXPECT_EQ(settled(2), 2);   // frame 61
  EXPECT_EQ(settled(58), 2);  // frame 119
  EXPECT_EQ(settled(2), 3);   // frame 121
  EXPECT_EQ(settled(88), 3);  // frame 209
  EXPECT_EQ(settled(2), 4);   // frame 211
  icons.serve("icon1.png");
  EXPECT_TRUE(framesUntil([&] { return allIconsShown(*model); }));
}

TEST_F(MoreGamesTest, TheServersChangesAreTakenAsTheRulesSay) {
  for (int i = 1; i <= 3; ++i)
    icons.serve("icon" + std::to_string(i) + ".png");
  start().take(list(3));
  ASSERT_TRUE(framesUntil([&] { return allIconsShown(*model); }));
  const int before = icons.asked("icon2.png");

  // The indices below count from the full list, so the erase comes last: [1] is game 2 and [2] is
  // game 3 only while game 1 is still there.
  auto next = list(3);
  (*next.games)[0].title = "Renamed";      // a title alone is not taken over
  (*next.games)[1].iconLastUpdate = "2";   // a newer icon is downloaded again
  (*next.games)[2].featured = 1;           // the "new" mark follows the server
  next.games->erase(next.games->begin());  // ... and game 1 is no longer sent
  next.total = 2;
  model->take(next);
  // Both conditions are needed: the old icon of game 2 may still be showing before the new one is
  // asked for, and a raised count alone says only that the request arrived.
  ASSERT_TRUE(
      framesUntil([&] { return icons.asked("icon2.png") > before && allIconsShown(*model); }));
  EXPECT_EQ(model->getGameInfo(0)->title, "Game 1") << "a game no longer sent stays until the end";
  EXPECT_EQ(model->getGameInfo(2)->featured, 1);
  // The disk already forgets 1_1 while the running model still shows it, which is why it is gone
  // after the restart below.
  EXPECT_EQ(rt::decodeLengthPrefixed(fileText(cached("list_gamekey.jsn"))), "2_2,3_3");
  start();
  EXPECT_EQ(model->viewList(), (std::vector<std::string>{"2_2", "3_3"}));
  EXPECT_TRUE(isNewVersion("17", "16"));
  EXPECT_FALSE(isNewVersion("16", "17"));
  EXPECT_TRUE(isNewVersion("1x2", "1"));
  EXPECT_FALSE(isNewVersion("0", ""));
}

// ---------------------------------------------------------------------------------------------
// A corrupt cache

struct Corruption {
  std::string what;
  std::string file;  // relative to the cache folder
  // Replaces the whole file, length prefix included; a case that needs a valid prefix runs its
  // text through prefixed().
  std::string bytes;
  std::vector<std::string> shown;  // the entries the next start shows
};

class CorruptCache : public MoreGamesTest, public testing::WithParamInterface<Corruption> {};

std::string prefixed(std::string_view text) {
  return *rt::encodeLengthPrefixed(text);
}

// A PNG that says it is 5000 × 5000: more than an icon may be.
std::string hugePicture() {
  // A real 4 × 4 picture is changed in place. A PNG has an 8-byte signature, then the header
  // chunk's 4-byte length and 4-byte type, so the width lies at byte 16 and the height at byte 20.
  auto png = rt::encodePng(rt::Image(4, 4, 0xFF000000));
  std::string bytes(png.begin(), png.end());
  const auto put = [&](std::size_t at, std::uint32_t value) {
    // Big-endian, as PNG wants: 5000 is 0x1388, written as 00 00 13 88.
    for (int i = 0; i < 4; ++i)
      bytes[at + i] = static_cast<char>(value >> (24 - 8 * i));
  };
  put(16, 5000);
  put(20, 5000);
  // The chunk's CRC covers its type and 13 data bytes, bytes 12 to 28, and is stored at 29. Left
  // stale, it would let a decoder refuse the file for its checksum, and the size would go
  // untested.
  std::uint32_t crc = 0xFFFFFFFF;
  for (std::size_t i = 12; i < 29; ++i) {
    crc ^= static_cast<unsigned char>(bytes[i]);
    // 0u - 1 is all ones and 0u - 0 is zero, so the polynomial is mixed in only when the low bit
    // is set.
    for (int k = 0; k < 8; ++k)
      crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  put(29, ~crc);
  return bytes;
}

TEST_P(CorruptCache, NeverCrashesShowsTheRestAndHealsAtTheNextGoodList) {
  for (int i = 1; i <= 3; ++i)
    icons.serve("icon" + std::to_string(i) + ".png");
  start().take(list(3));
  ASSERT_TRUE(framesUntil([&] { return allIconsShown(*model); }));
  // The model goes first, so that nothing it might still write covers the damage.
  model.reset();
  writeFile(cached(GetParam().file), GetParam().bytes);

  start();
  EXPECT_EQ(model->viewList(), GetParam().shown);
  for (int i = 0; i < static_cast<int>(model->viewList().size()); ++i)
    EXPECT_NE(model->getGameInfo(i), nullptr);
  model->open(runtime.stage());
  frames(3);

  model->take(list(3));
  // The size is checked first because allIconsShown() is true for an empty list, which is what
  // a_list_that_is_no_list starts from.
  ASSERT_TRUE(framesUntil([&] { return model->viewList().size() == 3 && allIconsShown(*model); }));
  model.reset();
  start();
  EXPECT_EQ(model->viewList(), (std::vector<std::string>{"1_1", "2_2", "3_3"}));
  EXPECT_TRUE(allIconsShown(*model)) << "healed on the disk";
}

// A prefix of one byte is cut short; 01 F4 claims hundreds of bytes or more where two follow; FF
// FF claims 65535 where none do. The outside name is skipped alone, and 3_3 is then missing
// although its folder is whole, because the list decides what is shown. With a bad icon the ids in
// info.jsn still hold, so the entry stays and only its picture must come again.
INSTANTIATE_TEST_SUITE_P(
    Cases, CorruptCache,
    testing::Values(
        Corruption{"a_truncated_length_prefix", "2/2/info.jsn", "\x01", {"1_1", "3_3"}},
        Corruption{"a_length_longer_than_the_file",
                   "2/2/info.jsn",
                   std::string("\x01\xF4{}", 4),
                   {"1_1", "3_3"}},
        Corruption{"not_JSON", "2/2/info.jsn", prefixed("<html>"), {"1_1", "3_3"}},
        Corruption{"missing_ids", "2/2/info.jsn", prefixed(R"({"title":"x"})"), {"1_1", "3_3"}},
        Corruption{"ids_that_are_no_numbers",
                   "2/2/info.jsn",
                   prefixed(R"({"campaign_id":"2","id_game":"2","icon_loaded":true})"),
                   {"1_1", "3_3"}},
        Corruption{"another_entry_s_ids",
                   "2/2/info.jsn",
                   prefixed(R"({"campaign_id":3,"id_game":3,"icon_loaded":true})"),
                   {"1_1", "3_3"}},
        Corruption{"a_list_naming_a_folder_outside",
                   "list_gamekey.jsn",
                   prefixed("1_1,../../../x_1,2_2"),
                   {"1_1", "2_2"}},
        Corruption{"a_list_that_is_no_list", "list_gamekey.jsn", "\xFF\xFF", {}},
        Corruption{
            "an_icon_that_is_no_picture", "2/2/ico.ibm", "not a picture", {"1_1", "2_2", "3_3"}},
        Corruption{"a_huge_icon", "2/2/ico.ibm", hugePicture(), {"1_1", "2_2", "3_3"}}),
    rt::test::NameByWhat());

// ---------------------------------------------------------------------------------------------
// The screen under the finger

class MoreGamesScreenTest : public MoreGamesTest {
 protected:
  void press(rt::Point at) {
    runtime.pointer().moveTo(at);
    runtime.pointer().press();
  }
  void moveTo(rt::Point at) { runtime.pointer().moveTo(at); }
  void release() { runtime.pointer().release(); }
  // The stage point at the middle of the row object showing entry `index`.
  std::optional<rt::Point> rowMiddle(int index) {
    for (const auto& row : model->view().rows()) {
      // Rows are told apart by title, since there may be fewer row objects than entries: index 1
      // looks for "Game 2", the name list() gives it.
      const auto box = row->bounds();
      if (row->visible() && box &&
          std::dynamic_pointer_cast<rt::TextField>(row->find("txtTitle"))->text() ==
              "Game " + std::to_string(index + 1))
        return rt::Point{(box->left + box->right) / 2 - 200, (box->top + box->bottom) / 2};
    }
    return std::nullopt;
  }
  // The skin y of the bottom of entry `index`'s row.
  double bottomOf(const std::shared_ptr<rt::Clip>& row) {
    return model->view().container()->y() - 268 + row->y() + MoreGamesView::BTN_H;
  }
};

TEST_F(MoreGamesScreenTest, ATapOpensTheGameAndADragNeverDoes) {
  start().take(list(12));
  model->open(runtime.stage());
  frames(2);
  const auto row = rowMiddle(1);
  ASSERT_TRUE(row);
  press(*row);
  frames(1);
  release();
  // The tap is reported inside release(): no frame runs before this check.
  EXPECT_EQ(tapped, (std::vector<std::string>{"2_2"}));

  // Slowly, less than 3 pixels a frame, yet far: a drag.
  press(*row);
  for (int i = 1; i <= 20; ++i) {
    moveTo({row->x, row->y - i * 2.0});
    frames(1);
  }
  // The finger went 40 pixels up and now returns to where it pressed, so neither the speed nor the
  // distance between press and release gives the drag away; only the way travelled does.
  moveTo(*row);
  frames(1);
  release();
  EXPECT_EQ(tapped.size(), 1u);
}

TEST_F(MoreGamesScreenTest, TheCloseButtonHidesTheScreenOnce) {
  start().take(list(3));
  model->open(runtime.stage());
  const auto close = model->view().skin()->find("mcHead.btnClose");
  ASSERT_TRUE(close);
  const auto box = close->bounds();
  press({(box->left + box->right) / 2, (box->top + box->bottom) / 2});
  release();
  EXPECT_FALSE(model->visible());
  EXPECT_EQ(dismissed, 1);
  // Hiding a hidden screen must not report the dismissal a second time.
  model->hide();
  EXPECT_EQ(dismissed, 1);
}

TEST_F(MoreGamesScreenTest, TenThousandEntriesScrollTopToBottomInElevenRows) {
  auto big = list(10000);
  for (auto& game : *big.games)
    game.iconUrl.clear();  // no icons: the list alone
  start().take(big);
  model->open(runtime.stage());
  frames(2);
  const auto container = model->view().container();
  ASSERT_EQ(container->numChildren(), 11);
  EXPECT_TRUE(model->view().skin()->find("btnDown")->visible());
  EXPECT_FALSE(model->view().skin()->find("btnUp")->visible());

  // Flings upward, a long one each time, until the last entry shows.
  for (int fling = 0; fling < 400 && model->view().firstShown() + 11 < 10000; ++fling) {
    press({640, 650});
    frames(1);
    moveTo({640, 50});
    frames(1);
    release();
    // Lets the fling run on. 9989 rows have to pass within 400 flings, so each must carry the list
    // about 25 rows on average.
    frames(30);
    ASSERT_EQ(container->numChildren(), 11);
  }
  frames(120);
  EXPECT_GE(model->view().firstShown() + 11, 10000);
  const auto rows = model->view().rows();
  // At the end the eleventh row may be a hidden spare: with firstShown() at 9990 the rows reach
  // 10001, one past the list. The last entry then sits one row higher, so BTN_H is taken off;
  // either way its bottom is at 959.
  EXPECT_DOUBLE_EQ(bottomOf(rows.back()) - (rows.back()->visible() ? 0 : MoreGamesView::BTN_H),
                   959);
  EXPECT_FALSE(model->view().skin()->find("btnDown")->visible());
  EXPECT_TRUE(model->view().skin()->find("btnUp")->visible());
  model->hide();
  EXPECT_FALSE(model->visible());
}

TEST_F(MoreGamesScreenTest, AFlingDownwardAtTheTopLeavesTheFirstRowAtItsPlace) {
  start().take(list(12));
  model->open(runtime.stage());
  press({640, 200});
  frames(1);
  moveTo({640, 600});
  frames(1);
  release();
  frames(90);
  const auto rows = model->view().rows();
  EXPECT_DOUBLE_EQ(model->view().container()->y() - 268 + rows.front()->y(), 116);
}

}  // namespace
}  // namespace com::kalvoran::test
