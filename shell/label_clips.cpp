/*
 * Writes the localized words into label clips by binding actions to their frames, so a text is set
 * when its clip reaches the frame and not when the library is bound. The same tables drive the
 * binding, the list of texts to check for fit and the list of needed art, so a new row reaches all
 * three. The actions share ownership of one `RootLocalizer`, through which the texts and the
 * language picker come.
 */
#include "shell/label_clips.h"

#include <string>
#include <string_view>

#include "runtime/container.h"

namespace shell {

namespace {

struct LabelClip {
  std::string_view symbol;
  std::string_view key;
  bool childrenOff;  // a button's label: the button takes the press
};

constexpr LabelClip labels[] = {
    {"PlayLabel", "IDS_TR_PLAY", true},
    {"MoreGamesLabel", "IDS_TR_MORE_GAMES", true},
    {"FinalMoreGamesLabel", "IDS_TR_MORE_GAMES", true},
    {"MenuLabel", "IDS_TR_MENU", true},
    {"ReplayLabel", "IDS_TR_REPLAY", true},
    {"SaveLabel", "IDS_TR_SAVE", true},
    {"LoadingLabel", "IDS_TR_LOADING", false},
};

constexpr std::string_view praiseCaption = "PraiseCaption";
// Frame n of the caption praises with key n.
constexpr std::string_view praises[] = {"IDS_TR_NICE", "IDS_TR_GREAT_JOB", "IDS_TR_AWESOME",
                                        "IDS_TR_FANTASTIC", "IDS_TR_FABULOUS"};

constexpr std::string_view translationBox = "TranslationBox";

// Used both when a text is written and in `labelTexts`, so the fit check measures against the
// limit the game applies.
constexpr int labelLines = 2;

void write(RootLocalizer& localizer, rt::Clip& label, std::string_view key) {
  const auto field = std::dynamic_pointer_cast<rt::TextField>(label.childByName("txt"));
  localizer.locTx(field, key, labelLines, true, "caseUp");
}

}  // namespace

void bindLabelClips(rt::Library& library, std::shared_ptr<RootLocalizer> localizer,
                    rt::Random& random) {
  for (const LabelClip& label : labels) {
    library.bindFrameAction(label.symbol, 1, [localizer, label](rt::Clip& clip) {
      if (label.childrenOff) {
        clip.setMouseChildren(false);
        // The field is switched off by itself as well as through its parent, so neither setting
        // alone decides whether the label takes a press.
        if (const auto field = clip.childByName("txt")) field->setMouseEnabled(false);
      }
      write(*localizer, clip, label.key);
    });
  }

  // Frame 1 draws the praise and jumps to its frame, whose own action writes the text. A draw of 3
  // goes to frame 3, which writes `praises[2]`, "IDS_TR_AWESOME".
  library.bindFrameAction(praiseCaption, 1, [localizer, &random](rt::Clip& caption) {
    const int praise = random.randomNumber(1, static_cast<int>(std::size(praises)));
    caption.gotoAndStop(praise);
    // With a draw of 1 the caption is already on its frame, so the text is written here instead of
    // relying on the action to run again.
    if (praise == 1) write(*localizer, caption, praises[0]);
  });
  // Starts at 2 because frame 1 has the drawing action above. Frames count from 1 and the array
  // from 0, so frame 5 takes `praises[4]`.
  for (int frame = 2; frame <= static_cast<int>(std::size(praises)); ++frame) {
    library.bindFrameAction(praiseCaption, frame, [localizer, frame](rt::Clip& caption) {
      write(*localizer, caption, praises[frame - 1]);
    });
  }

  library.bindFrameAction(translationBox, 1, [localizer](rt::Clip& box) {
    box.stop();
    // Without a localizer there is no picker to show, and the box keeps the children it came with.
    if (!localizer->given()) return;
    for (const auto& child : box.children())
      if (child->name() == "mcComboBox") return;  // it holds the picker already
    box.removeChildren();
    if (const auto picker = localizer->mcComboBox()) {
      // The check above recognizes the picker by this name when the action runs again on the same
      // box.
      picker->setName("mcComboBox");
      box.addChild(picker);
    }
  });
}

// Gives twelve rows: seven labels and five praises. "IDS_TR_MORE_GAMES" appears twice because two
// symbols show it, each with a field of its own to fit.
std::vector<LabelText> labelTexts() {
  std::vector<LabelText> texts;
  for (const LabelClip& label : labels)
    texts.push_back({label.symbol, label.key, labelLines});
  for (const auto praise : praises)
    texts.push_back({praiseCaption, praise, labelLines});
  return texts;
}

std::vector<rt::ArtExpectation> labelClipArt() {
  std::vector<rt::ArtExpectation> art;
  for (const LabelClip& label : labels)
    art.push_back({.symbol = std::string(label.symbol), .path = "txt", .frame = "1"});
  art.push_back({.symbol = std::string(praiseCaption), .path = "txt", .frame = "1"});
  // The caption needs a frame for every praise, since a drawn number is used directly as a frame
  // number.
  art.push_back(
      {.symbol = std::string(praiseCaption), .leastFrames = static_cast<int>(std::size(praises))});
  art.push_back({.symbol = std::string(translationBox)});
  return art;
}

}  // namespace shell
