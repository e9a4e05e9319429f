/*
 * Feeds loadArt with broken art and checks the exact place and wording of what it reports. Broken
 * folders come from two sources: fixtures on disk, and an art.json written into a temporary folder
 * for the case. Two tables cover problems that come alone, while the OneFile tests cover what
 * happens between problems: their order, those that follow from another one, and clashes with
 * symbols the library already had. A failed load must report ok as false, and the tables also
 * require that it leaves a fresh library empty.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runtime/art/art_loader.h"
#include "tests/art/fixtures.h"
#include "tests/support/temp_folder.h"

namespace rt {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Joins the problems, one to a line, for the message of a failed count, so that the unexpected
// ones can be read in the test's output.
std::string problemsOf(const ArtLoad& loaded) {
  std::string all;
  for (const std::string& problem : loaded.problems)
    all += problem + "\n";
  return all;
}

// Each broken fixture fails with a line that names its file and the place, and nothing of it
// reaches the library.
TEST(ArtProblems, EachBrokenFixtureNamesItsFileAndPlace) {
  // A problem inside a file starts with a slash and the file's name, and a problem of the folder
  // itself starts with a colon, because the text is appended directly to the folder's path. The
  // place gets as narrow as the problem allows: line and column for bad syntax, then the symbol,
  // and the frame and both child indexes for two children of one name.
  const struct {
    const char* folder;
    const char* problem;  // after the fixture's folder
  } cases[] = {
      {"bad_syntax", "/broken.json: line 4, column 29: bad JSON: syntax error"},
      {"unknown_symbol",
       "/root.json: symbols.root.children[1] (\"dragMc\"): unknown symbol \"DragCursr\""},
      {"missing_svg", "/x.json: symbols.Tomato: cannot read the picture \"pictures/tomato.svg\""},
      {"two_names",
       "/root.json: symbols.root, frame 3: two children named \"snd_mc\" (children[0] and "
       "children[1])"},
      {"label_outside",
       "/root.json: symbols.root: label \"page1\" on frame 14, but the clip has 11 frames"},
      {"unknown_member", "/root.json: symbols.root: unknown member \"lables\""},
      {"wrong_type",
       "/root.json: symbols.root: \"frames\" must be a whole number, not the string \"ten\""},
      {"duplicate_symbol", "/b.json: symbol \"Pot\" is in both a.json and b.json"},
      {"clip_in_itself",
       "/loop.json: symbols.Outer: the clip contains itself: \"Outer\" > \"Inner\" > \"Outer\""},
      {"repeated_member", "/kitchen.json: symbols: member \"Pot\" is given twice"},
      {"no_json", ": no JSON files of symbols in it"},
      {"no_such_folder", ": cannot read the folder"},
  };
  // Pictures and library are made anew for each folder, so symbols or problems of one case cannot
  // reach the next.
  for (const auto& c : cases) {
    const auto folder = test::artFixture(c.folder);
    SvgPictures pictures(folder);
    Library library;
    const ArtLoad loaded = loadArt(folder, pictures, library);
    EXPECT_FALSE(loaded.ok) << c.folder;
    // An ASSERT, because problems[0] is read on the next line and must exist. It ends the whole
    // test, so the cases after a wrong count are not run.
    ASSERT_EQ(loaded.problems.size(), 1u) << c.folder << ":\n" << problemsOf(loaded);
    // HasSubstr allows more text after the part given in the table, such as details of a syntax
    // error.
    EXPECT_THAT(loaded.problems[0], HasSubstr(folder.string() + c.problem)) << c.folder;
    // Checks that loading is all or nothing, even when other symbols in the folder are sound.
    EXPECT_THAT(library.names(), IsEmpty()) << c.folder;
  }
}

// One file of art, written for the case.
class OneFile : public ::testing::Test {
 protected:
  // Writes art.json and loads the whole folder, so other files, such as a picture, must be written
  // before this call. A second call in the same test replaces the JSON but keeps the library, with
  // whatever the test or an earlier load put there.
  ArtLoad load(std::string_view json) {
    folder.write("art.json", json);
    SvgPictures pictures(folder.path());
    return loadArt(folder.path(), pictures, library);
  }

  test::TempFolder folder;
  // Open to the tests, so that they can add symbols before load() and look at what is left after
  // it.
  Library library;
};

// Each JSON has to give one line and no more, so a case must be complete apart from the rule it
// breaks. That is why many cases define S as an empty text: the child's symbol then exists and
// only the child is at fault. The two cases that put C inside itself still report just the
// misspelt member or the alpha, so the loop is not reported along with a broken member.
TEST(ArtProblems, NamesEveryRuleBrokenAtItsPlace) {
  // Places are written as a path, such as symbols.C.children[0].keyframes[1], with indexes from 0.
  // A child's name follows in brackets when it has one, as in children[0] ("a"). A symbol name
  // with a space in it is quoted instead: symbols["my pot"].
  const struct {
    // Serves only to tell the cases apart in the output of a failure.
    const char* what;
    // The values sit just past a limit where they can. With 5 frames, a span of [1, 3] and a
    // keyframe on 4, the keyframe is inside the clip but outside the child, so the child's span is
    // what counts. Frames of 0 fail the range of 1 to 10000, while 1e12 is turned down earlier, as
    // no whole number, and is printed with all its digits.
    const char* json;
    // For "each", the line speaks of the copy and not of the template. With 5 frames and each [4,
    // 6], copies z4 and z5 fit, and the third is reported as z6 with span [6, 6], since a copy
    // without a span stands on its own number. With a given span of [1, 5] and a name without {i},
    // both copies are called z on the same frames, and only the first shared frame is reported.
    const char* problem;  // after "<folder>/art.json: "
  } cases[] = {
      {"file not an object", R"([1])",
       R"(the file must be an object with one member "symbols", not an array)"},
      {"no symbols", R"({})", R"(missing member "symbols")"},
      {"member beside symbols", R"({"symbols": {}, "version": 2})", R"(unknown member "version")"},
      {"symbol not an object", R"({"symbols": {"S": 3}})",
       R"(symbols.S: a symbol must be an object, not 3)"},
      {"no kind", R"({"symbols": {"S": {"x": 1}}})",
       R"(symbols.S: not a symbol: it needs "picture", "shape", "text" or "frames")"},
      {"two kinds", R"({"symbols": {"S": {"text": "", "frames": 2}}})",
       R"(symbols.S: one symbol cannot be both "text" and "frames")"},
      {"odd symbol name", R"({"symbols": {"my pot": {"frames": "1"}}})",
       R"(symbols["my pot"]: "frames" must be a whole number, not the string "1")"},
      {"shape kind", R"({"symbols": {"S": {"shape": "square", "box": [0, 0, 1, 1]}}})",
       R"(symbols.S: "shape" must be "rectangle" or "ellipse", not the string "square")"},
      {"shape without box", R"({"symbols": {"S": {"shape": "ellipse"}}})",
       R"(symbols.S: missing member "box")"},
      {"box of three", R"({"symbols": {"S": {"shape": "ellipse", "box": [0, 0, 1]}}})",
       R"(symbols.S: "box" must be [left, top, right, bottom], numbers, not an array)"},
      {"box inside out", R"({"symbols": {"S": {"shape": "ellipse", "box": [5, 0, 1, 1]}}})",
       R"(symbols.S: the box [left, top, right, bottom] is turned inside out)"},
      {"colour by name",
       R"({"symbols": {"S": {"shape": "ellipse", "box": [0, 0, 1, 1], "fill": "red"}}})",
       R"(symbols.S: "fill" must be a colour "#RRGGBB", not the string "red")"},
      {"colour too short",
       R"({"symbols": {"S": {"shape": "ellipse", "box": [0, 0, 1, 1], "fill": "#fff"}}})",
       R"(symbols.S: "fill" must be a colour "#RRGGBB", not the string "#fff")"},
      {"alpha above one",
       R"({"symbols": {"S": {"shape": "ellipse", "box": [0, 0, 1, 1], "fillAlpha": 2}}})",
       R"(symbols.S: "fillAlpha" must be from 0 to 1, not 2)"},
      {"text align", R"({"symbols": {"T": {"text": "hi", "align": "middle"}}})",
       R"(symbols.T: "align" must be "left", "center" or "right", not the string "middle")"},
      {"text flag", R"({"symbols": {"T": {"text": "hi", "bold": 1}}})",
       R"(symbols.T: "bold" must be true or false, not 1)"},
      {"text not a string", R"({"symbols": {"T": {"text": 5}}})",
       R"(symbols.T: "text" must be a string, not 5)"},
      {"text member of a clip", R"({"symbols": {"T": {"text": "hi", "labels": {}}}})",
       R"(symbols.T: unknown member "labels")"},
      {"picture outside the folder", R"({"symbols": {"P": {"picture": "../tomato.svg"}}})",
       R"(symbols.P: the picture "../tomato.svg" must be a path inside the library folder)"},
      {"origin of one number", R"({"symbols": {"P": {"picture": "p.svg", "origin": [1]}}})",
       R"(symbols.P: "origin" must be [x, y], numbers, not an array)"},
      {"no frames", R"({"symbols": {"C": {"frames": 0}}})",
       R"(symbols.C: "frames" must be from 1 to 10000, not 0)"},
      {"half a frame", R"({"symbols": {"C": {"frames": 2.5}}})",
       R"(symbols.C: "frames" must be a whole number, not 2.5)"},
      {"a frame number too large", R"({"symbols": {"C": {"frames": 1e12}}})",
       R"(symbols.C: "frames" must be a whole number, not 1000000000000)"},
      {"stop outside", R"({"symbols": {"C": {"frames": 3, "stops": [1, 9]}}})",
       R"(symbols.C: stop on frame 9, but the clip has 3 frames)"},
      {"stop not a number", R"({"symbols": {"C": {"frames": 3, "stops": ["end"]}}})",
       R"(symbols.C: a stop must be a frame number, not the string "end")"},
      {"label not a number", R"({"symbols": {"C": {"frames": 3, "labels": {"end": [3]}}}})",
       R"(symbols.C: label "end" must be on a frame number, not an array)"},
      {"children not an array", R"({"symbols": {"C": {"frames": 3, "children": {}}}})",
       R"(symbols.C: "children" must be an array, not an object)"},
      {"child not an object", R"({"symbols": {"C": {"frames": 3, "children": ["Pot"]}}})",
       R"(symbols.C.children[0]: a child must be an object, not the string "Pot")"},
      {"child without symbol", R"({"symbols": {"C": {"frames": 3, "children": [{"name": "a"}]}}})",
       R"(symbols.C.children[0] ("a"): missing member "symbol")"},
      {"child member misspelt",
       R"({"symbols": {"C": {"frames": 3, "children": [{"symbol": "C", "rotaion": 9}]}}})",
       R"(symbols.C.children[0]: unknown member "rotaion")"},
      {"child alpha",
       R"({"symbols": {"C": {"frames": 3, "children": [{"symbol": "C", "alpha": -1}]}}})",
       R"(symbols.C.children[0]: "alpha" must be from 0 to 1, not -1)"},
      {"span outside",
       R"({"symbols": {"S": {"text": ""}, "C": {"frames": 3, "children": [{"name": "a", "symbol": "S", "span": [1, 5]}]}}})",
       R"(symbols.C.children[0] ("a"): span [1, 5] is outside the clip's 3 frames)"},
      {"span backwards",
       R"({"symbols": {"S": {"text": ""}, "C": {"frames": 3, "children": [{"symbol": "S", "span": [3, 2]}]}}})",
       R"(symbols.C.children[0]: span [3, 2] runs backwards)"},
      {"span of one number",
       R"({"symbols": {"S": {"text": ""}, "C": {"frames": 3, "children": [{"symbol": "S", "span": [3]}]}}})",
       R"(symbols.C.children[0]: "span" must be [first, last], whole numbers, not an array)"},
      {"keyframe outside the span",
       R"({"symbols": {"S": {"text": ""}, "C": {"frames": 5, "children": [{"name": "a", "symbol": "S", "span": [1, 3], "keyframes": [{"frame": 1}, {"frame": 4}]}]}}})",
       R"(symbols.C.children[0] ("a").keyframes[1]: keyframe on frame 4 is outside the child's span [1, 3])"},
      {"keyframes out of order",
       R"({"symbols": {"S": {"text": ""}, "C": {"frames": 5, "children": [{"symbol": "S", "keyframes": [{"frame": 3}, {"frame": 2}]}]}}})",
       R"(symbols.C.children[0].keyframes[1]: keyframe on frame 2 comes after the one on frame 3)"},
      {"keyframe without frame",
       R"({"symbols": {"S": {"text": ""}, "C": {"frames": 5, "children": [{"symbol": "S", "keyframes": [{"x": 3}]}]}}})",
       R"(symbols.C.children[0].keyframes[0]: missing member "frame")"},
      {"keyframe member of a child",
       R"({"symbols": {"S": {"text": ""}, "C": {"frames": 5, "children": [{"symbol": "S", "keyframes": [{"frame": 1, "span": [1, 2]}]}]}}})",
       R"(symbols.C.children[0].keyframes[0]: unknown member "span")"},
      {"clip of three numbers",
       R"({"symbols": {"S": {"text": ""}, "C": {"frames": 1, "children": [{"symbol": "S", "clip": [0, 0, 10]}]}}})",
       R"(symbols.C.children[0]: "clip" must be [left, top, right, bottom], numbers, not an array)"},
      {"clip with a string",
       R"({"symbols": {"S": {"text": ""}, "C": {"frames": 1, "children": [{"symbol": "S", "clip": [0, 0, "10", 5]}]}}})",
       R"(symbols.C.children[0]: "clip" must be [left, top, right, bottom], numbers, not an array)"},
      {"clip not an array",
       R"({"symbols": {"S": {"text": ""}, "C": {"frames": 1, "children": [{"symbol": "S", "clip": true}]}}})",
       R"(symbols.C.children[0]: "clip" must be [left, top, right, bottom], numbers, not true)"},
      {"clip right of its left",
       R"({"symbols": {"S": {"text": ""}, "C": {"frames": 1, "children": [{"name": "stripMc", "symbol": "S", "clip": [10, 0, 5, 5]}]}}})",
       R"(symbols.C.children[0] ("stripMc"): the clip [left, top, right, bottom] is turned inside out)"},
      {"clip bottom above its top",
       R"({"symbols": {"S": {"text": ""}, "C": {"frames": 1, "children": [{"symbol": "S", "clip": [0, 5, 10, 4.5]}]}}})",
       R"(symbols.C.children[0]: the clip [left, top, right, bottom] is turned inside out)"},
      {"clip in a keyframe",
       R"({"symbols": {"S": {"text": ""}, "C": {"frames": 2, "children": [{"symbol": "S", "keyframes": [{"frame": 2, "clip": [0, 0, 1, 1]}]}]}}})",
       R"(symbols.C.children[0].keyframes[0]: unknown member "clip")"},
      {"each backwards",
       R"({"symbols": {"S": {"text": ""}, "C": {"frames": 5, "children": [{"symbol": "S", "each": [4, 2]}]}}})",
       R"(symbols.C.children[0]: "each" [4, 2] runs backwards)"},
      {"each past the frames",
       R"({"symbols": {"S": {"text": ""}, "C": {"frames": 5, "children": [{"name": "z{i}", "symbol": "S", "each": [4, 6]}]}}})",
       R"(symbols.C.children[0] ("z6"): span [6, 6] is outside the clip's 5 frames)"},
      {"each of one name on one span",
       R"({"symbols": {"S": {"text": ""}, "C": {"frames": 5, "children": [{"name": "z", "symbol": "S", "span": [1, 5], "each": [1, 2]}]}}})",
       R"(symbols.C, frame 1: two children named "z" (children[0] (i = 1) and children[0] (i = 2)))"},
  };
  // Library and folder are local to the loop, so no case sees the art.json or the symbols of
  // another.
  for (const auto& c : cases) {
    Library fresh;
    test::TempFolder art;
    art.write("art.json", c.json);
    SvgPictures pictures(art.path());
    const ArtLoad loaded = loadArt(art.path(), pictures, fresh);
    EXPECT_FALSE(loaded.ok) << c.what;
    ASSERT_EQ(loaded.problems.size(), 1u) << c.what << ":\n" << problemsOf(loaded);
    // Compares the whole line, unlike the fixtures' test above, so any added detail or changed
    // wording fails here.
    EXPECT_EQ(loaded.problems[0], (art.path() / "art.json").string() + ": " + c.problem) << c.what;
    EXPECT_THAT(fresh.names(), IsEmpty()) << c.what;
  }
}

// The numbers 1 to 3 are put into both the name and the symbol. Zone1 exists, so the copies for 2
// and 3 give one problem each, under their own names but with the same index, children[0], as they
// come from one entry in the file.
TEST_F(OneFile, EachNamesTheSymbolItCannotFind) {
  const ArtLoad loaded = load(R"({"symbols": {
    "Zone1": {"shape": "rectangle", "box": [0, 0, 10, 10], "fillAlpha": 0},
    "Guide": {"frames": 3, "children": [{"name": "zone{i}Mc", "symbol": "Zone{i}", "each": [1, 3]}]}
  }})");
  EXPECT_FALSE(loaded.ok);
  // Built from a path join, so that the expected text has the separators the platform uses.
  const std::string file = (folder.path() / "art.json").string();
  EXPECT_THAT(
      loaded.problems,
      ElementsAre(file + R"(: symbols.Guide.children[0] ("zone2Mc"): unknown symbol "Zone2")",
                  file + R"(: symbols.Guide.children[0] ("zone3Mc"): unknown symbol "Zone3")"));
}

// Zeta stands before Alpha in the JSON, so a reader that went through the members by name would
// turn the two lines round. It also shows that a problem in one symbol does not stop the reading
// of the next.
TEST_F(OneFile, ReportsEveryProblemInFileOrder) {
  const ArtLoad loaded = load(R"({"symbols": {
    "Zeta": {"shape": "ellipse", "box": [0, 0, 1, 1], "fil": "#000000"},
    "Alpha": {"frames": 2, "stops": [3]}
  }})");
  const std::string file = (folder.path() / "art.json").string();
  EXPECT_THAT(loaded.problems, ElementsAre(file + R"(: symbols.Zeta: unknown member "fil")",
                                           file + ": symbols.Alpha: stop on frame 3, but the clip "
                                                  "has 2 frames"));
}

// Pot is refused for its shape, so it never becomes a usable symbol, but its name is still known.
// Without that, Stove would add a second line about an unknown Pot and draw attention away from
// the real cause.
TEST_F(OneFile, ABrokenSymbolIsNotAlsoUnknown) {
  const ArtLoad loaded = load(R"({"symbols": {
    "Pot": {"shape": "pan", "box": [0, 0, 1, 1]},
    "Stove": {"frames": 1, "children": [{"name": "potMc", "symbol": "Pot"}]}
  }})");
  ASSERT_EQ(loaded.problems.size(), 1u) << problemsOf(loaded);
  EXPECT_THAT(loaded.problems[0], HasSubstr("symbols.Pot: \"shape\" must be"));
}

// The SVG breaks off in the middle of its viewBox attribute, so the file is there but cannot be
// parsed. The fixture missing_svg covers a picture that is not there, and both start with the same
// words.
TEST_F(OneFile, ABrokenPictureIsNamed) {
  // Must be written before load(), which reads the folder at once.
  folder.write("pictures/torn.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=");
  const ArtLoad loaded = load(R"({"symbols": {"Torn": {"picture": "pictures/torn.svg"}}})");
  EXPECT_FALSE(loaded.ok);
  EXPECT_THAT(
      loaded.problems,
      ElementsAre(HasSubstr(R"(symbols.Torn: cannot read the picture "pictures/torn.svg")")));
}

TEST_F(OneFile, BadJsonIsPlacedInCharactersNotBytes) {
  // "é" takes two bytes; an editor shows one column for it.
  EXPECT_THAT(load("{\"symbols\": {\"é\": 1, ]}").problems,
              ElementsAre(HasSubstr("art.json: line 1, column 22: bad JSON:")));
  EXPECT_THAT(load("{\"symbols\": {\n\"é\": 1, ]}").problems,
              ElementsAre(HasSubstr("art.json: line 2, column 9: bad JSON:")));
}

// With nothing to read, the place is still given, as the first character; lines and columns count
// from 1.
TEST_F(OneFile, AnEmptyFileIsBadJson) {
  EXPECT_THAT(load("").problems, ElementsAre(HasSubstr("art.json: line 1, column 1: bad JSON:")));
}

// The two symbols differ in kind, a shape in the library and a text in the file, so the last check
// can tell which one is left after the refused load.
TEST_F(OneFile, SymbolsTheLibraryHadAlreadyAreNotReplaced) {
  library.add("Pot", ShapeArt{});
  const ArtLoad loaded = load(R"({"symbols": {"Pot": {"text": "pot"}}})");
  EXPECT_FALSE(loaded.ok);
  EXPECT_THAT(loaded.problems,
              ElementsAre(HasSubstr(R"(symbols.Pot: the library has a symbol "Pot" already)")));
  EXPECT_TRUE(std::holds_alternative<ShapeArt>(library.find("Pot")->art()));
}

// The loop runs Inner, Outer, Inner, and only half of it is in the JSON. The reference to Outer is
// accepted because the library already has that symbol.
TEST_F(OneFile, LinkingProblemsAreTheFolders) {
  // A loop through a symbol the library had before is one that only linking sees.
  library.add("Outer", Timeline{1, {}, {}, {Instance{"innerMc", "Inner", 1, 1, {}, {}}}});
  const ArtLoad loaded =
      load(R"({"symbols": {"Inner": {"frames": 1, "children": [{"symbol": "Outer"}]}}})");
  EXPECT_FALSE(loaded.ok);
  ASSERT_FALSE(loaded.problems.empty());
  // The line starts with the folder and not with art.json, since the loop does not lie in one
  // file. The fixture clip_in_itself is the other case: its whole loop is in loop.json, and that
  // file is named.
  EXPECT_THAT(loaded.problems[0], HasSubstr(folder.path().string() + ": symbol "));
  EXPECT_THAT(loaded.problems[0], HasSubstr("contains itself"));
}

}  // namespace
}  // namespace rt
