// The driver's command lines, answered by one headless game that lives across inputs (a new
// game for each would take most of the run): each input is up to eight lines, answered in
// turn. A game that quits is replaced by a new one.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>

#include "app/driver/driver.h"
#include "app/headless_game.h"
#include "app/options.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr std::size_t kMostLines = 8;
// Commands that wait are run in virtual time, frame by frame: a day of it takes minutes. The
// driver takes up to a day; here a wait is at most this long, so that a run tries many lines.
constexpr double kLongestWaitMs = 2000;

fs::path dataDir() {
  static const fs::path made = [] {
    const fs::path path =
        fs::temp_directory_path() / ("brisolde-fuzz-driver-" + std::to_string(::getpid()));
    fs::create_directories(path);
    return path;
  }();
  return made;
}

std::unique_ptr<app::HeadlessGame>& game() {
  static std::unique_ptr<app::HeadlessGame> game;
  if (!game || game->driver()->quitRequested()) {
    game.reset();
    app::Options options;
    options.headless = true;
    options.drive = true;
    options.dataDir = dataDir().string();
    options.seed = 1;
    game = std::make_unique<app::HeadlessGame>(options);
    if (!game->started()) fuzz::broken("the game did not start");
  }
  return game;
}

// Whether the harness sends the line: not a longer wait than kLongestWaitMs, and screenshots
// only into the scratch folder (the current one), never over a file elsewhere.
bool sent(std::string_view line) {
  const Json command = Json::parse(line, nullptr, false);
  if (!command.is_object()) return true;
  for (const char* wait : {"ms", "timeout"}) {
    const auto found = command.find(wait);
    if (found != command.end() && found->is_number() && !(found->get<double>() <= kLongestWaitMs))
      return false;
  }
  const auto file = command.find("file");
  if (file != command.end() && file->is_string()) {
    const std::string& name = file->get_ref<const std::string&>();
    if (name.find('/') != std::string::npos || name.starts_with('.')) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::quietLog();
  fs::current_path(dataDir());
  game();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input = fuzz::textOf(data, size);
  for (std::size_t lines = 0; lines < kMostLines && !input.empty(); ++lines) {
    const auto end = std::min(input.find('\n'), input.size());
    const std::string_view line = input.substr(0, end);
    input.remove_prefix(std::min(end + 1, input.size()));
    if (!sent(line)) continue;
    const std::string answer = game()->driver()->answer(line);
    const Json reply = Json::parse(answer, nullptr, false);
    if (answer.find('\n') != std::string::npos || !reply.is_object() || !reply.contains("ok") ||
        !reply["ok"].is_boolean())
      fuzz::broken("an answer that is not one JSON object line with \"ok\"");
  }
  return 0;
}
