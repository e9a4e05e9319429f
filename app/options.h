#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

// The game's command line.
struct Options {
  bool headless = false;  // no window, no audio device; time is virtual
  std::optional<double>
      seconds;             // stop after this much (game) time; default: headless 3 s, window never
  std::string screenshot;  // headless: write the last frame there as PNG
  std::string dataDir;     // every device folder under it; default: the real per-user ones
  std::string lang;        // the device's language setting; default: from the environment
  std::string manufacturer;           // default: this platform's
  std::optional<std::uint64_t> seed;  // default: from the clock
  int stageWidth = 1280;              // the screen's size in pixels
  int stageHeight = 720;
  bool help = false;
};

// Reads the arguments after the program name; on a bad one, `error` says which and why.
Options parseOptions(const std::vector<std::string>& args, std::string& error);

extern const char* const usage;

// A seed for runs that were given none.
std::uint64_t clockSeed();

}  // namespace app
