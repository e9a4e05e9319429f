#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/game_art.h"
#include "app/options.h"
#include "localization/translate_class.h"
#include "runtime/clip.h"
#include "runtime/debug_log.h"
#include "runtime/library.h"
#include "runtime/render/svg_pictures.h"
#include "runtime/storage/local_stores.h"
#include "runtime/storage/posix_file_io.h"
#include "runtime/text/pango_text.h"
#include "shell/label_clips.h"

// The game's words fitted into the art's fields by the real text layer: one label as a scene
// shows it, the slowest of them all, and a change of language that re-renders every label.

namespace {

using localization::TranslateClass;

struct Game {
  Game() {
    const app::Options options;
    const auto folder = app::artFolder(options);
    rt::SvgPictures pictures(folder);
    app::loadGameArt(folder, pictures, library);
    library.setTextMeasurer(text);
    table = std::make_unique<TranslateClass>(localization::LocalizerDevice{stores, "en-US", text},
                                             library);
  }

  std::shared_ptr<rt::TextField> field(std::string_view symbol) {
    auto clip = library.createClip(symbol);
    if (!clip) return nullptr;
    clips.push_back(clip);
    return std::dynamic_pointer_cast<rt::TextField>(clip->childByName("txt"));
  }
  void choose(std::string_view icon) {
    for (const auto& language : table->languages())
      if (language.iconLabel() == icon) table->changeLang(language);
  }

  ~Game() { std::filesystem::remove_all(data); }

  // The stores in a folder of the benchmark's own.
  static std::filesystem::path freshFolder() {
    std::string name = (std::filesystem::temp_directory_path() / "brisolde-bench-XXXXXX").string();
    if (!::mkdtemp(name.data())) throw std::runtime_error("cannot make a temporary folder");
    return name;
  }

  rt::LogCapture quiet;
  std::filesystem::path data = freshFolder();
  rt::PosixFileIo io;
  rt::LocalStores stores{io, data / "stores"};
  std::shared_ptr<rt::PangoText> text = std::make_shared<rt::PangoText>();
  rt::Library library;
  std::unique_ptr<TranslateClass> table;
  std::vector<std::shared_ptr<rt::Clip>> clips;
};

// Fits `key`'s text into a fresh copy of `symbol`'s field, as often as the benchmark asks.
void fitLabel(benchmark::State& state, Game& game, std::string_view symbol, std::string_view key) {
  const auto asMade = game.field(symbol);
  const auto target = game.field(symbol);
  if (!asMade || !target) {
    state.SkipWithError("the label has no field");
    return;
  }
  const std::string text = localization::upperCased(game.table->getTxt(key));
  const double start = asMade->format().size + 1;
  for (auto _ : state) {
    target->setFormat(asMade->format());
    target->setText(asMade->text());
    game.table->writeInArea(target, text, 2, start, false, false, true);
    benchmark::DoNotOptimize(target->format().size);
  }
}

void BM_FitATypicalLabel(benchmark::State& state) {
  Game game;
  game.choose("de");
  fitLabel(state, game, "PlayLabel", TranslateClass::IDS_TR_PLAY);
  state.SetLabel("PlayLabel in German");
}
BENCHMARK(BM_FitATypicalLabel)->Unit(benchmark::kMicrosecond);

// The label and language whose fit takes longest, found by timing each once.
void BM_FitTheSlowestLabel(benchmark::State& state) {
  Game game;
  struct Slowest {
    std::string icon;
    std::string_view symbol;
    std::string_view key;
    double seconds = 0;
  } slowest;
  for (const auto& language : game.table->languages()) {
    game.table->changeLang(language);
    for (const auto& label : shell::labelTexts()) {
      const auto target = game.field(label.symbol);
      if (!target) continue;
      const std::string text = localization::upperCased(game.table->getTxt(label.key));
      const auto began = std::chrono::steady_clock::now();
      game.table->writeInArea(target, text, label.maxLine, target->format().size + 1, false, false,
                              true);
      const double seconds =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
      if (seconds > slowest.seconds)
        slowest = {language.iconLabel(), label.symbol, label.key, seconds};
    }
  }
  game.choose(slowest.icon);
  fitLabel(state, game, slowest.symbol, slowest.key);
  state.SetLabel(std::string(slowest.symbol) + " " + std::string(slowest.key) + " in " +
                 slowest.icon);
}
BENCHMARK(BM_FitTheSlowestLabel)->Unit(benchmark::kMicrosecond);

// Every label of the game on the display at once, and the picker's names, re-rendered by a
// change between two languages of different scripts (the store written each time).
void BM_ChangeLanguageWithEveryLabel(benchmark::State& state) {
  Game game;
  game.choose("de");
  for (const auto& label : shell::labelTexts())
    if (const auto field = game.field(label.symbol))
      game.table->locText(field, label.key, label.maxLine, true, localization::CASE_UP);
  state.counters["fields"] =
      static_cast<double>(game.table->localizedFields() + game.table->areaFields());
  bool thai = false;
  for (auto _ : state) {
    game.choose((thai = !thai) ? "th" : "de");
  }
}
BENCHMARK(BM_ChangeLanguageWithEveryLabel)->Unit(benchmark::kMillisecond);

}  // namespace
