#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "runtime/art_expectation.h"
#include "runtime/library.h"
#include "runtime/random.h"
#include "shell/root_localizer.h"

namespace shell {

// The game's words on its buttons and panels. A label is a clip holding one text field `txt`,
// filled on its first frame with its key's text, in upper case on at most two lines; a button's
// label takes no pointer, so the button under it is pressed. The praise caption shows one of
// five praises at random, each equally likely. The translation box holds the language picker.
//
// `localizer` may be given its localizer after binding; `random` must outlive the library's
// clips.
void bindLabelClips(rt::Library& library, std::shared_ptr<RootLocalizer> localizer,
                    rt::Random& random);

// A label symbol and one key it shows, within `maxLine` lines.
struct LabelText {
  std::string_view symbol;
  std::string_view key;
  int maxLine;
};
// Every label with every key it may show (the praise caption five), to check that each fits.
std::vector<LabelText> labelTexts();

// The symbols and children the labels need of the art.
std::vector<rt::ArtExpectation> labelClipArt();

}  // namespace shell
