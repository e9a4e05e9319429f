// The cross-promotion server's answers: the auth answer, the more-games list, the banner set,
// and one list entry alone (as the more-games cache keeps it). The same bytes go to every
// reader, so that an answer of one kind is tried as each of the others too.
#include "crosspromo/answers.h"
#include "crosspromo/game_info.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

using namespace com::kalvoran;

void checkList(const MoreGamesList& list) {
  if (list.total && list.games && static_cast<long long>(list.games->size()) > *list.total &&
      *list.total >= 0)
    fuzz::broken("more entries read than the answer's total");
  if (list.games) moreGamesAppList(*list.games);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::quietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::textOf(data, size);
  if (const auto auth = readAuthAnswer(text); auth && auth->moreapps) checkList(*auth->moreapps);
  if (const auto list = readMoreGamesList(text)) checkList(*list);
  readBannerSet(text);
  if (const auto entry = readMoreGamesEntry(text)) {
    // What the cache writes of an entry reads back as the same entry.
    const GameInfo info = GameInfo::fromEntry(*entry);
    const auto again = GameInfo::fromCache(info.toCache());
    if (!again || again->key() != info.key() || again->title != info.title ||
        again->icon_url != info.icon_url || again->icon_last_update != info.icon_last_update ||
        again->market_url != info.market_url || again->priority != info.priority ||
        again->featured != info.featured)
      fuzz::broken("an entry the cache writes reads back otherwise");
  }
  return 0;
}
