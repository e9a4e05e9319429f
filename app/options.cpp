/*
 * Turns the command line into an Options value and holds the usage text printed for --help and
 * after a bad argument. Arguments are read once from left to right: plain switches set a flag,
 * while the others consume the argument after them, which is checked on the spot. The first
 * problem fills `error` and ends the reading. What has been stored by then may be partial or out
 * of range, so a caller must look at `error` before it uses the options.
 */
#include "app/options.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <iterator>

namespace app {

// A const object at namespace scope is private to its file unless declared extern earlier, so main
// can link to this one only because the header above declares it.
const char* const usage =
    "usage: brisolde [options]\n"
    "  --headless          no window and no sound device; time is virtual\n"
    "  --drive             take driver commands on standard input, one JSON object a line\n"
    "  --autoplay          the game plays itself as a child would, to the final screen and the\n"
    "                      kept picture (--seed N varies the play)\n"
    "  --show SYMBOL       render one symbol of the art to a PNG (--frame N, --out FILE.png)\n"
    "  --check-art         check the art against what the code needs\n"
    "  --check-text FILE   check a translation text (--keys game|crosspromo, --dump)\n"
    "  --check-texts       check every translation text built into the game\n"
    "  --art DIR           read the art library from DIR (default: the game's own)\n"
    "  --seconds N         stop after N seconds of game time (at most 86400, one day)\n"
    "  --screenshot FILE   headless: write the last frame as PNG\n"
    "  --data-dir DIR      keep every device folder under DIR\n"
    "  --lang CODE         the device's language setting, such as sv-SE\n"
    "  --manufacturer TEXT the device's maker\n"
    "  --seed N            seed of the random numbers\n"
    "  --stage WxH         the screen's size in pixels (default 1280x720)\n"
    "  --scene LABEL       go to that scene (page1, page2, ...) once the title has come\n"
    "  --crosspromo-server URL  talk to this cross-promotion server (http or https, for\n"
    "                      development) instead of the build's\n"
    "  --ads none|house|failing  the ad network (default: the build's, none on the desktop)\n"
    "  --second-network none|house  the second ad network (default: the build's, none)\n"
    "  --privacy-url URL   where the privacy policy is downloaded from (for development)\n";

namespace {

// A run is a test, a bot or a demo: a day of game time is more than any of them needs, and
// keeps the end of the run a time the clock can hold.
constexpr double kLongestRunSeconds = 24.0 * 60 * 60;

// Accepts only text that is a number from end to end: "12" passes, "12x" fails because reading
// stops before the x, and empty text, a leading space or a plus sign fail too. A number too large
// for the type is refused and leaves `out` as it was.
template <typename Number>
bool parseNumber(const std::string& text, Number& out) {
  const auto* end = text.data() + text.size();
  const auto [rest, problem] = std::from_chars(text.data(), end, out);
  return problem == std::errc() && rest == end;
}

// Splits at the first x, so "1280x720" gives 1280 and 720, while "1280x720x2" fails because
// "720x2" is not wholly a number. Each side must lie from 1 to 16384. The width is written before
// the height is read, so a failed call may already have changed it.
bool parseSize(const std::string& text, int& width, int& height) {
  const auto x = text.find('x');
  return x != std::string::npos && parseNumber(text.substr(0, x), width) &&
         parseNumber(text.substr(x + 1), height) && width > 0 && height > 0 && width <= 16384 &&
         height <= 16384;
}

}  // namespace

// Reads the clock anew at each call. Without --seed the runtime and the autoplay call it
// separately and may get different seeds; a run that must be repeatable needs --seed.
std::uint64_t clockSeed() {
  return std::uint64_t(std::chrono::system_clock::now().time_since_epoch().count());
}

// `error` must be empty on entry, or no argument is read at all. A repeated option overwrites its
// earlier value.
Options parseOptions(const std::vector<std::string>& args, std::string& error) {
  Options options;
  for (std::size_t i = 0; i < args.size() && error.empty(); ++i) {
    const auto& arg = args[i];
    // The conditional below yields the chosen field itself, so the one assignment sets it. Its
    // last arm takes whatever is left, which is --check-texts; a new switch must be added both to
    // this test and to the chain, or it would set that flag.
    if (arg == "--headless" || arg == "--drive" || arg == "--check-art" || arg == "--dump" ||
        arg == "--check-texts" || arg == "--autoplay") {
      (arg == "--headless"    ? options.headless
       : arg == "--drive"     ? options.drive
       : arg == "--check-art" ? options.checkArt
       : arg == "--dump"      ? options.dump
       : arg == "--autoplay"  ? options.autoplay
                              : options.checkTexts) = true;
      continue;
    }
    // Reading goes on after --help, so a bad argument further along is still reported, and main
    // then prints the error instead of the plain help.
    if (arg == "--help" || arg == "-h") {
      options.help = true;
      continue;
    }
    // Names are checked before a value is looked for, so a mistyped option is reported as unknown
    // and not as lacking its value. A new option with a value needs a place here and a branch
    // below; with only the first, its value would be swallowed without effect.
    const bool takesValue = arg == "--seconds" || arg == "--screenshot" || arg == "--data-dir" ||
                            arg == "--lang" || arg == "--manufacturer" || arg == "--seed" ||
                            arg == "--stage" || arg == "--show" || arg == "--frame" ||
                            arg == "--out" || arg == "--art" || arg == "--check-text" ||
                            arg == "--keys" || arg == "--scene" || arg == "--crosspromo-server" ||
                            arg == "--ads" || arg == "--second-network" || arg == "--privacy-url";
    if (!takesValue) {
      error = "unknown option " + arg;
      break;
    }
    // Whatever follows counts as the value, even if it looks like an option: "--out --headless"
    // names the file "--headless". An empty argument is refused, so an empty string in the options
    // can mean that nothing was given.
    if (i + 1 >= args.size() || args[i + 1].empty()) {
      error = arg + " needs a value";
      break;
    }
    // Steps past the value, so that the loop does not read it again as an option.
    const auto& value = args[++i];
    if (arg == "--seconds") {
      double seconds = 0;
      // The parser accepts "inf" and "nan" as numbers. The finite test is needed for the latter,
      // since nan compares false with both limits and would slip through. Exactly 86400 is still
      // allowed.
      if (!parseNumber(value, seconds) || !std::isfinite(seconds) || seconds < 0 ||
          seconds > kLongestRunSeconds)
        error = "--seconds needs a number of seconds from 0 to 86400 (one day), not " + value;
      // Zero is a real value here, distinct from no value: it ends a headless run before its first
      // frame, where an absent one gives the default length.
      options.seconds = seconds;
    } else if (arg == "--screenshot") {
      options.screenshot = value;
    } else if (arg == "--data-dir") {
      options.dataDir = value;
    } else if (arg == "--lang") {
      options.lang = value;
    } else if (arg == "--manufacturer") {
      options.manufacturer = value;
    } else if (arg == "--seed") {
      // The type is unsigned, so "-1" is refused and does not wrap round to a huge seed.
      std::uint64_t seed = 0;
      if (!parseNumber(value, seed)) error = "--seed needs a whole number, not " + value;
      options.seed = seed;
    } else if (arg == "--show") {
      options.show = value;
    } else if (arg == "--frame") {
      // Only the lower limit can be checked here; showSymbol compares the frame with the symbol's
      // length once the art is loaded.
      if (!parseNumber(value, options.frame) || options.frame < 1)
        error = "--frame needs a frame number from 1, not " + value;
    } else if (arg == "--out") {
      options.out = value;
    } else if (arg == "--art") {
      options.art = value;
    } else if (arg == "--check-text") {
      options.checkText = value;
    } else if (arg == "--keys") {
      if (value != "game" && value != "crosspromo")
        error = "--keys needs game or crosspromo, not " + value;
      options.keys = value;
    } else if (arg == "--scene") {
      static constexpr const char* scenes[] = {"startpage", "menuPage", "page1", "page11",
                                               "page12",    "page13",   "page2", "page3",
                                               "finalPage", "dummyPage"};
      // `value` is a std::string, so this compares the letters and not the pointers. Case counts:
      // "menupage" is refused.
      if (std::find(std::begin(scenes), std::end(scenes), value) == std::end(scenes))
        error = "--scene needs a scene label such as page2, not " + value;
      options.scene = value;
    } else if (arg == "--crosspromo-server") {
      // Only the scheme is looked at, in lower case; the rest of the address is not examined.
      if (!value.starts_with("http://") && !value.starts_with("https://"))
        error = "--crosspromo-server needs an http or https address, not " + value;
      options.crosspromoServer = value;
    } else if (arg == "--ads") {
      if (value != "none" && value != "house" && value != "failing")
        error = "--ads needs none, house or failing, not " + value;
      options.ads = value;
    } else if (arg == "--second-network") {
      if (value != "none" && value != "house")
        error = "--second-network needs none or house, not " + value;
      options.secondNetwork = value;
    } else if (arg == "--privacy-url") {
      if (!value.starts_with("http://") && !value.starts_with("https://"))
        error = "--privacy-url needs an http or https address, not " + value;
      options.privacyUrl = value;
    } else if (arg == "--stage") {
      if (!parseSize(value, options.stageWidth, options.stageHeight))
        error = "--stage needs a size such as 1280x720, not " + value;
    }
  }
  return options;
}

}  // namespace app
