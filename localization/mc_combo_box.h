#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "localization/loc_language.h"
#include "runtime/clip.h"
#include "runtime/container.h"
#include "runtime/event_dispatcher.h"
#include "runtime/library.h"

namespace localization {

class TextFieldLocalizer;

// The language picker: the current language's flag and name (LocComboBoxMc) and, while the
// pointer is over it, a grid of every language, each a button (LocBtnMc) with its flag and its
// own name, growing upward from the picker in rows of 30 pixels within a width of 150. Choosing
// a button changes the game's language at once.
//
// A finger works it as a mouse does: a tap on the picker brings the pointer there, which opens
// the grid, and a tap anywhere else takes it away, which closes it. The grid fades in over two
// frames and out over three, only while the picker is on the display.
class McComboBox {
 public:
  using ChangeLang = std::function<void(const LocLanguage&)>;

  // Builds the picker from `library`'s art; `localizer` (which fits its names) must outlive it.
  // `alignment` is one of TextFieldLocalizer's MENU_ALIGNMENT_ texts.
  McComboBox(rt::Library& library, TextFieldLocalizer& localizer, ChangeLang changeLang,
             int columns, std::string_view alignment);
  ~McComboBox();
  McComboBox(const McComboBox&) = delete;
  McComboBox& operator=(const McComboBox&) = delete;

  // Adds `language`'s button at the top of the grid.
  void addLang(const LocLanguage& language);
  // Shows `language` as the current one: its flag, its name in upper case.
  void redrawChosenLang(const LocLanguage& language);

  // The picker, for whoever places it; null when the art has no LocComboBoxMc.
  const std::shared_ptr<rt::Clip>& view() const { return view_; }
  // The grid of buttons, a child of the picker named "popUp"; each button is named by its
  // language's icon label.
  const std::shared_ptr<rt::Container>& popUp() const { return popUp_; }
  // Whether the grid is asked to show (the pointer is over the picker).
  bool selectPopUpShow() const { return selectPopUpShow_; }

  // What the art must have.
  static constexpr std::string_view baseSymbol = "LocComboBoxMc";
  static constexpr std::string_view buttonSymbol = "LocBtnMc";
  static constexpr std::string_view neutralFlag = "gg";

 private:
  // Runs `action` on this picker from a listener of the art, which may outlive it.
  rt::Listener guarded(std::function<void(McComboBox&, rt::Event&)> action);
  void onEnterFrame();
  void choose(const LocLanguage& language);

  rt::Library& library_;
  TextFieldLocalizer& localizer_;
  ChangeLang changeLang_;
  int columns_;
  bool centred_;
  std::shared_ptr<rt::Clip> view_;
  std::shared_ptr<rt::Container> popUp_;
  bool selectPopUpShow_ = false;
  std::vector<LocLanguage> languages_;  // each button's, in the order added
  std::shared_ptr<McComboBox*> self_ = std::make_shared<McComboBox*>(this);
};

}  // namespace localization
