// Every word of the game in every language fits the field the art gives it: within its line
// limit, no glyph missing, no line cut by the field's edge, and at a size a grown-up can read.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_art.h"
#include "app/options.h"
#include "localization/mc_combo_box.h"
#include "localization/translate_class.h"
#include "runtime/clip.h"
#include "runtime/debug_log.h"
#include "runtime/library.h"
#include "runtime/render/svg_pictures.h"
#include "runtime/storage/local_stores.h"
#include "runtime/storage/posix_file_io.h"
#include "runtime/text/pango_text.h"
#include "shell/label_clips.h"
#include "tests/support/temp_folder.h"

namespace {

using localization::TranslateClass;

// Smaller than this on the stage, a word on a button stops being one a parent reads at a
// glance. The picker's names may be a little smaller: each stands beside its flag, which a
// parent reads first.
constexpr double smallestReadable = 11;
constexpr double smallestName = 10;

struct Fitted {
  std::string language;
  std::string text;
  double size = 0;
  double width = 0;
};

class EveryWordFits : public testing::Test {
 protected:
  EveryWordFits() {
    const app::Options options;
    const auto folder = app::artFolder(options);
    rt::SvgPictures pictures(folder);
    const rt::LogCapture quiet;
    loaded = app::loadGameArt(folder, pictures, library);
    library.setTextMeasurer(text);
  }

  // A fresh instance of `symbol`'s field `txt`, as a label has it when it appears.
  std::shared_ptr<rt::TextField> freshField(std::string_view symbol, std::string_view inner) {
    auto clip = library.createClip(symbol);
    if (!clip) return nullptr;
    held.push_back(clip);
    if (!inner.empty()) {
      return std::dynamic_pointer_cast<rt::TextField>(clip->find(inner));
    }
    return std::dynamic_pointer_cast<rt::TextField>(clip->childByName("txt"));
  }

  // How much larger than its own size the title shows the picker.
  double pickerScale() const {
    const auto root = library.find("root");
    if (!root || !root->timeline()) return 1;
    for (const auto& instance : root->timeline()->instances)
      if (instance.name == "translateBox") return instance.placement.scaleY;
    return 1;
  }

  // What is wrong with `field` as fitted, drawn `scale` times its size on the stage: empty when
  // it is whole and inside.
  std::string faultOf(const rt::TextField& field, int maxLine, double scale = 1,
                      double smallest = smallestReadable) {
    std::ostringstream fault;
    const int lines =
        1 + static_cast<int>(std::count(field.text().begin(), field.text().end(), '\n'));
    if (lines > maxLine || field.numLines() > maxLine)
      fault << lines << " lines (limit " << maxLine << "); ";
    if (const int unknown = text->unknownGlyphs(field)) fault << unknown << " glyphs missing; ";
    if (field.textWidth() > field.fieldWidth() - 4)
      fault << "wider than the field (" << field.textWidth() << " > " << field.fieldWidth() - 4
            << "); ";
    if (field.textHeight() > field.fieldHeight() - 4)
      fault << "taller than the field (" << field.textHeight() << " > " << field.fieldHeight() - 4
            << "); ";
    if (field.format().size * scale < smallest)
      fault << "font size " << field.format().size << " (" << field.format().size * scale
            << " on the stage) below " << smallest << "; ";
    return fault.str();
  }

  rt::test::TempFolder data;
  rt::PosixFileIo io;
  rt::LocalStores stores{io, data.path()};
  std::shared_ptr<rt::PangoText> text = std::make_shared<rt::PangoText>();
  rt::Library library;
  bool loaded = false;
  std::vector<std::shared_ptr<rt::Clip>> held;
};

TEST_F(EveryWordFits, EveryLabelInEveryLanguage) {
  ASSERT_TRUE(loaded);
  const rt::LogCapture quiet;
  TranslateClass table({stores, "en-US", text}, library);
  // Per label: its longest text and its smallest size, for the report.
  std::map<std::string, std::pair<Fitted, Fitted>> extremes;
  std::vector<std::string> faults;
  for (const auto& language : table.languages()) {
    table.changeLang(language);
    for (const auto& label : shell::labelTexts()) {
      const auto field = freshField(label.symbol, {});
      ASSERT_NE(field, nullptr) << label.symbol << " has no field txt";
      table.locText(field, label.key, label.maxLine, true, localization::CASE_UP);
      const std::string name = std::string(label.symbol) + " " + std::string(label.key);
      const Fitted fitted{language.iconLabel(), field->text(), field->format().size,
                          field->textWidth()};
      auto [entry, fresh] = extremes.try_emplace(name, fitted, fitted);
      if (!fresh && fitted.text.size() > entry->second.first.text.size())
        entry->second.first = fitted;
      if (!fresh && fitted.size < entry->second.second.size) entry->second.second = fitted;
      if (const auto fault = faultOf(*field, label.maxLine); !fault.empty())
        faults.push_back(name + " in " + language.iconLabel() + " \"" + field->text() +
                         "\": " + fault);
    }
  }
  std::ostringstream report;
  for (const auto& [name, pair] : extremes)
    report << name << ": longest \"" << pair.first.text << "\" (" << pair.first.language << ", "
           << pair.first.size << " px), smallest " << pair.second.size << " px ("
           << pair.second.language << " \"" << pair.second.text << "\")\n";
  EXPECT_TRUE(faults.empty()) << testing::PrintToString(faults) << "\n" << report.str();
}

// The picker's names: each language's own on its button, and the current one in upper case,
// as large as the title shows the picker.
TEST_F(EveryWordFits, EveryLanguageNameOnThePicker) {
  ASSERT_TRUE(loaded);
  const rt::LogCapture quiet;
  TranslateClass table({stores, "en-US", text}, library);
  std::vector<std::string> faults;
  for (const auto& language : table.languages()) {
    const struct {
      std::string_view symbol;
      std::string name;
      double size;
    } places[] = {
        {localization::McComboBox::buttonSymbol, language.longName(), 12},
        {localization::McComboBox::baseSymbol, localization::upperCased(language.longName()), 20}};
    for (const auto& place : places) {
      const auto field = freshField(place.symbol, {});
      ASSERT_NE(field, nullptr) << place.symbol << " has no field txt";
      table.writeInArea(field, place.name, 1, place.size);
      if (const auto fault = faultOf(*field, 1, pickerScale(), smallestName); !fault.empty())
        faults.push_back(std::string(place.symbol) + " \"" + place.name + "\": " + fault);
    }
  }
  EXPECT_TRUE(faults.empty()) << testing::PrintToString(faults);
}

}  // namespace
