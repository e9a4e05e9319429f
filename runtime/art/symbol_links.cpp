/*
 * Checks the symbols that clips show, first that each name is known and then that no clip leads
 * back to itself. Both passes append to the same lines and neither stops at its first problem. The
 * loop search follows only the symbols in the list, so names known from elsewhere end a chain
 * there.
 */
#include "runtime/art/symbol_links.h"

#include <map>

namespace rt {
namespace {

void checkKnown(const ReadSymbol& symbol, const std::set<std::string, std::less<>>& known,
                std::vector<std::string>& lines) {
  // Art without a timeline shows no other symbols. For a timeline, `sources` must run parallel to
  // its instances, since one index serves both.
  const Timeline* timeline = std::get_if<Timeline>(&symbol.art);
  if (!timeline) return;
  FileProblems problems(symbol.file, lines);
  for (std::size_t i = 0; i < timeline->instances.size(); ++i) {
    const std::string& shown = timeline->instances[i].symbol;
    if (!known.count(shown))
      problems.add(symbol.sources[i].place, "unknown symbol " + inQuotes(shown));
  }
}

// Walks the clips depth first without recursion, so that no chain of clips is too deep; a
// child that leads back to a clip on the walk closes a loop.
class LoopFinder {
 public:
  // Keeps references and indices into `symbols`, which must therefore stay unchanged while the
  // finder is in use.
  LoopFinder(const std::vector<ReadSymbol>& symbols, std::vector<std::string>& lines)
      : symbols_(symbols), lines_(lines), state_(symbols.size(), State::Unseen) {
    for (std::size_t i = 0; i < symbols.size(); ++i)
      index_.emplace(symbols[i].name, i);
  }

  void run() {
    for (std::size_t i = 0; i < symbols_.size(); ++i) {
      if (state_[i] == State::Unseen) walkFrom(i);
    }
  }

 private:
  // OnWalk marks the clips on the current chain, and only meeting one of those is a loop. Done
  // clips have been explored fully, so two clips may share a child, and no clip is walked twice.
  enum class State { Unseen, OnWalk, Done };
  struct Step {
    std::size_t symbol;
    std::size_t nextChild = 0;
  };

  void walkFrom(std::size_t start) {
    std::vector<Step> walk{{start}};
    state_[start] = State::OnWalk;
    while (!walk.empty()) {
      Step& step = walk.back();
      const Timeline* timeline = std::get_if<Timeline>(&symbols_[step.symbol].art);
      if (!timeline || step.nextChild >= timeline->instances.size()) {
        state_[step.symbol] = State::Done;
        walk.pop_back();
        continue;
      }
      // The child index moves on before anything is pushed, because push_back may relocate the
      // steps and leave `step` dangling.
      const auto inner = index_.find(timeline->instances[step.nextChild++].symbol);
      // An unknown name was reported by checkKnown(), and a symbol outside the list cannot be
      // followed.
      if (inner == index_.end()) continue;
      if (state_[inner->second] == State::OnWalk) {
        // The walk goes on past a loop, so each child that closes one gets its own line: a clip
        // that holds itself twice is reported twice.
        reportLoop(walk, inner->second);
      } else if (state_[inner->second] == State::Unseen) {
        state_[inner->second] = State::OnWalk;
        walk.push_back({inner->second});
      }
    }
  }

  // The walk may start outside the loop, so steps before `back` are left out: a walk of a, b, c
  // with c showing b gives "b" > "c" > "b", reported at b.
  void reportLoop(const std::vector<Step>& walk, std::size_t back) {
    std::string chain;
    bool inLoop = false;
    for (const Step& step : walk) {
      inLoop = inLoop || step.symbol == back;
      if (inLoop) chain += inQuotes(symbols_[step.symbol].name) + " > ";
    }
    const ReadSymbol& first = symbols_[back];
    FileProblems(first.file, lines_)
        .add(first.place, "the clip contains itself: " + chain + inQuotes(first.name));
  }

  const std::vector<ReadSymbol>& symbols_;
  std::vector<std::string>& lines_;
  std::vector<State> state_;
  std::map<std::string, std::size_t, std::less<>> index_;
};

}  // namespace

void checkSymbolLinks(const std::vector<ReadSymbol>& symbols,
                      const std::set<std::string, std::less<>>& known,
                      std::vector<std::string>& lines) {
  for (const ReadSymbol& symbol : symbols)
    checkKnown(symbol, known, lines);
  LoopFinder(symbols, lines).run();
}

}  // namespace rt
