// What state and get tell of the game.
#include <ostream>
#include <string>

#include "tests/driver/driver_fixture.h"

namespace app::test {
namespace {

// Checks the replies to state and get against the fixture's small scene. state gathers the clock,
// the root's frame and label, the root's variables as flags, and the pointer. get follows a dotted
// path from the root, or from the stage when the first step is "stage", and its fields depend on
// the object found: clips add frames, text fields add their text and font. A path that leads
// nowhere is still answered with ok, and exists is false. Tests change the scene directly through
// the runtime and then ask.
TEST_F(DriverTest, StateTellsTimeRootTimelineFlagsAndPointer) {
  root->vars().set("selectNo1", true);
  root->vars().set("countW", 3);
  root->vars().set("volume", 0.5);
  root->vars().set("player", std::string("Ada"));
  runtime.pointer().moveTo({12.5, 40});
  runtime.pointer().setVisible(false);

  const Json reply = send(R"({"cmd":"state"})");

  EXPECT_TRUE(sameFields(reply, R"({"ok":true,"time":0,"frame":1,"label":null,
      "flags":{"countW":3,"player":"Ada","selectNo1":true,"volume":0.5},
      "pointer":{"x":12.5,"y":40,"visible":false}})"))
      << reply;
  // Looks at the raw line because parsing would hide both points: key order is lost, and 0 equals
  // 0.0. rfind with position 0 only tries the start of the string, so it returns 0 exactly when
  // the line begins this way.
  EXPECT_EQ(driver.answer(R"({"cmd":"state"})").rfind(R"({"ok":true,"time":0,)", 0), 0u)
      << "ok leads, and whole numbers have no fraction";
}

struct LabelCase {
  int frame;
  // Held as Json so that null can stand for a frame with no label at or before it.
  Json label;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LabelCase; otherwise a failure prints the row in a generic form.
void PrintTo(const LabelCase& row, std::ostream* out) {
  *out << "frame " << row.frame << ", label " << row.label.dump();
}

// WithParamInterface adds the parameter alone; TestWithParam would bring a second ::testing::Test
// base beside the one DriverTest has.
class RootLabelTest : public DriverTest, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(RootLabelTest, IsTheLabelOfTheFrameOrTheLastBeforeIt) {
  // Jumps to the frame without passing any time, so no other part of the scene moves.
  root->gotoAndStop(GetParam().frame);
  const Json reply = send(R"({"cmd":"state"})");
  EXPECT_EQ(reply["frame"], GetParam().frame);
  EXPECT_EQ(reply["label"], GetParam().label);
}

INSTANTIATE_TEST_SUITE_P(Frames, RootLabelTest,
                         ::testing::Values(LabelCase{1, nullptr}, LabelCase{2, "menu"},
                                           LabelCase{3, "play"}),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores and must be
                           // unique, so the frame number serves and the label does not.
                           return "frame" + std::to_string(info.param.frame);
                         });

TEST_F(DriverTest, StateWithoutARootTimeline) {
  rt::Runtime empty;
  Driver bare(empty, renderer);
  const Json reply = parsed(bare.answer(R"({"cmd":"state"})"));
  // Timelines count from 1, so 0 cannot be mistaken for a real frame. The flags stay an empty
  // object and do not turn into null.
  EXPECT_EQ(reply["frame"], 0);
  EXPECT_EQ(reply["label"], nullptr);
  EXPECT_EQ(reply["flags"], Json::object());
}

TEST_F(DriverTest, GetTellsAClipItsPlacementBoundsAndFrames) {
  // Bounds are left, top, right and bottom: 20,20 to 140,60 is a face of 120 by 40. The "" among
  // the children is that unnamed face.
  const Json reply = send(R"({"cmd":"get","path":"button"})");
  EXPECT_TRUE(sameFields(reply, R"({"ok":true,"exists":true,"name":"button","x":20,"y":20,
      "scaleX":1,"scaleY":1,"rotation":0,"alpha":1,"visible":true,"onStage":true,
      "bounds":[20,20,140,60],"buttonMode":true,"mouseEnabled":true,"mouseChildren":true,
      "children":[""],"frame":1,"label":null,"totalFrames":1,"playing":true})"))
      << reply;
}

TEST_F(DriverTest, GetGivesBoundsInStageCoordinates) {
  object("spinner").setScaleX(2);
  object("spinner").setScaleY(2);
  const Json reply = send(R"({"cmd":"get","path":"spinner.blade"})");
  EXPECT_EQ(reply["x"], 5) << "placement in the parent's coordinates";
  // The parent's scale of 2 reaches the bounds but not x: the blade measures 20 by 20 inside the
  // spinner and 40 by 40 on the stage.
  EXPECT_EQ(reply["bounds"], Json::parse("[610,310,650,350]"));
  EXPECT_EQ(reply["children"], Json::array());
  EXPECT_EQ(reply["mouseChildren"], false);
  EXPECT_FALSE(reply.contains("frame")) << "a shape is no clip";
}

TEST_F(DriverTest, GetTellsAClipOfSeveralFrames) {
  // Frames at 33.3 and 66.7 ms have run by then, taking the spinner from frame 1 to 3.
  send(R"({"cmd":"advance","ms":70})");
  const Json reply = send(R"({"cmd":"get","path":"spinner"})");
  EXPECT_EQ(reply["frame"], 3);
  EXPECT_EQ(reply["label"], "spin");
  EXPECT_EQ(reply["totalFrames"], 4);
  EXPECT_EQ(reply["playing"], true);
  EXPECT_EQ(reply["children"], Json::parse(R"(["blade"])"));
}

TEST_F(DriverTest, GetTellsATextField) {
  const Json reply = send(R"({"cmd":"get","path":"caption"})");
  EXPECT_EQ(reply["text"], "Hello");
  EXPECT_EQ(reply["fontSize"], 24);
  EXPECT_EQ(reply["bold"], true);
}

TEST_F(DriverTest, GetAnswersTextThatIsNotUtf8) {
  // The byte 0xFF cannot occur in UTF-8, and a JSON writer that is strict about it would fail on
  // the reply. The driver sends U+FFFD in its place, the three bytes EF BF BD, and keeps the rest
  // of the text.
  static_cast<rt::TextField&>(object("caption")).setText("Hej \xff");
  const Json reply = send(R"({"cmd":"get","path":"caption"})");
  EXPECT_EQ(reply["ok"], true);
  EXPECT_EQ(reply["text"], "Hej \xEF\xBF\xBD");
}

TEST_F(DriverTest, GetOfAnObjectThatDrawsNothingHasNoBounds) {
  root->addChild(std::make_shared<rt::Clip>())->setName("holder");
  const Json reply = send(R"({"cmd":"get","path":"holder"})");
  EXPECT_EQ(reply["exists"], true);
  // Null, not a box of zero size: there is no place to aim at, which is why press refuses such a
  // clip.
  EXPECT_EQ(reply["bounds"], nullptr);
}

TEST_F(DriverTest, StagePathsStartAboveTheRoot) {
  EXPECT_EQ(send(R"({"cmd":"get","path":"stage.dialog"})")["bounds"],
            Json::parse("[1000,600,1050,650]"));
  // The root itself is the stage's unnamed first child, and the dialog lies beside it, not under
  // it.
  EXPECT_EQ(send(R"({"cmd":"get","path":"stage"})")["children"], Json::parse(R"(["","dialog"])"));
  EXPECT_EQ(send(R"({"cmd":"get","path":"dialog"})")["exists"], false)
      << "without stage. a path starts at the root";
}

// A path that names nothing, and what is wrong with it.
struct UnnamedPath {
  // Becomes the test's name, so it must be unique and hold only characters allowed there; the path
  // itself with its dots would not do.
  const char* what;
  const char* path;
};

// The quotes keep the empty path visible in a failure message.
void PrintTo(const UnnamedPath& row, std::ostream* out) {
  *out << '"' << row.path << '"';
}

class UnnamedPathTest : public DriverTest, public ::testing::WithParamInterface<UnnamedPath> {};

TEST_P(UnnamedPathTest, AnswersThatNothingIsThere) {
  Json command = {{"cmd", "get"}, {"path", GetParam().path}};
  const Json reply = send(command.dump());
  EXPECT_TRUE(sameFields(reply, R"({"ok":true,"exists":false})")) << reply;
}

// Empty names among them: an unnamed child must not answer for them.
INSTANTIATE_TEST_SUITE_P(
    Paths, UnnamedPathTest,
    ::testing::Values(UnnamedPath{"empty", ""}, UnnamedPath{"unknown", "nothing"},
                      UnnamedPath{"underUnknown", "nothing.here"},
                      UnnamedPath{"trailingDot", "button."}, UnnamedPath{"leadingDot", ".button"},
                      UnnamedPath{"emptyStep", "button..x"}, UnnamedPath{"stageDot", "stage."},
                      UnnamedPath{"underText", "caption.x"},
                      UnnamedPath{"underShape", "spinner.blade.x"}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace app::test
