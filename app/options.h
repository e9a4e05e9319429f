#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

// The game's command line.
struct Options {
  // What to do; default: play in a window.
  bool headless = false;      // no window, no audio device; time is virtual
  bool drive = false;         // take driver commands on standard input, answer on standard output
  bool autoplay = false;      // the game plays itself, from the title to the kept picture
  bool checkArt = false;      // check the art against what the code needs, then end
  std::string show;           // draw this symbol of the art into a PNG, then end
  int frame = 1;              // --show: the frame to draw
  std::string out;            // --show: the PNG to write (default SYMBOL.png)
  std::string checkText;      // check this translation text, then end
  std::string keys = "game";  // --check-text: whose key list, "game" or "crosspromo"
  bool dump = false;          // --check-text: print the parsed keys and values as JSON
  bool checkTexts = false;    // check every translation text built into the game, then end
  bool help = false;

  // How to play.
  std::optional<double> seconds;      // end after this much game time (headless default 3 s)
  std::string screenshot;             // headless: write the last frame there as PNG
  std::string art;                    // the art library's folder (default: the game's own)
  std::string dataDir;                // every device folder under it (default: the real ones)
  std::string lang;                   // the device's language setting (default: the environment's)
  std::string manufacturer;           // the device's maker (default: this platform's)
  std::optional<std::uint64_t> seed;  // random numbers' seed (default: from the clock)
  int stageWidth = 1280;              // the screen's size in pixels
  int stageHeight = 720;
  std::string scene;             // go to this scene once the title has come (artists, tests)
  std::string crosspromoServer;  // the cross-promotion server (default: the build's)
  std::string ads;               // the ad network: none, house, failing (default: the build's)
  std::string secondNetwork;     // the second ad network: none, house (default: the build's)
  std::string privacyUrl;        // the privacy policy's page (default: the build's)
};

// Reads the arguments after the program name; on a bad one, `error` says which and why.
Options parseOptions(const std::vector<std::string>& args, std::string& error);

extern const char* const usage;

// A seed for runs that were given none.
std::uint64_t clockSeed();

}  // namespace app
