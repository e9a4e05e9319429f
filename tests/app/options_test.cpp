// The game's command line.

#include "app/options.h"

#include <gtest/gtest.h>

namespace app {
namespace {

// Reads one full command line into its fields, then gives one bad command line at a time and
// compares the whole message, so a change of wording in the parser must be made here too.
TEST(Options, ReadTheCommandLineAndRefuseWhatTheyDoNotKnow) {
  std::string error;
  // --headless stands alone while each other option takes the next word as its value; 800x600 is
  // split into width 800 and height 600.
  const auto options =
      parseOptions({"--headless", "--seconds", "1.5", "--stage", "800x600", "--lang", "pt_BR",
                    "--data-dir", "/tmp/d", "--seed", "7", "--scene", "page2"},
                   error);
  EXPECT_EQ(error, "");
  EXPECT_TRUE(options.headless);
  // 1.5 has an exact binary form, so comparing for equality is sound.
  EXPECT_EQ(options.seconds, 1.5);
  EXPECT_EQ(options.stageWidth, 800);
  EXPECT_EQ(options.stageHeight, 600);
  EXPECT_EQ(options.lang, "pt_BR");
  EXPECT_EQ(options.seed, 7u);
  EXPECT_EQ(options.scene, "page2");

  // Shared by the --seconds cases: 86400.5 lies just past the upper end and -1 below the lower,
  // while nan compares false with both ends.
  const std::string kSecondsRange = "a number of seconds from 0 to 86400 (one day)";
  const struct {
    std::vector<std::string> args;
    std::string error;
  } bad[] = {{{"--fly"}, "unknown option --fly"},
             {{"--seconds"}, "--seconds needs a value"},
             {{"--seconds", "soon"}, "--seconds needs " + kSecondsRange + ", not soon"},
             {{"--seconds", "inf"}, "--seconds needs " + kSecondsRange + ", not inf"},
             {{"--seconds", "-inf"}, "--seconds needs " + kSecondsRange + ", not -inf"},
             {{"--seconds", "nan"}, "--seconds needs " + kSecondsRange + ", not nan"},
             {{"--seconds", "1e300"}, "--seconds needs " + kSecondsRange + ", not 1e300"},
             {{"--seconds", "86400.5"}, "--seconds needs " + kSecondsRange + ", not 86400.5"},
             {{"--seconds", "-1"}, "--seconds needs " + kSecondsRange + ", not -1"},
             {{"--stage", "800"}, "--stage needs a size such as 1280x720, not 800"},
             {{"--stage", "0x600"}, "--stage needs a size such as 1280x720, not 0x600"},
             {{"--seed", "-1"}, "--seed needs a whole number, not -1"},
             {{"--scene", "kitchen"}, "--scene needs a scene label such as page2, not kitchen"}};
  for (const auto& c : bad) {
    // Fresh for each case, so a message left by one cannot pass for the next.
    std::string problem;
    parseOptions(c.args, problem);
    EXPECT_EQ(problem, c.error);
  }
}

}  // namespace
}  // namespace app
