// A translation text, as the game's dictionary reads one and as the translators' checker
// (--check-text) reads a file of one; each value is then written in every case mode, as the
// localizers write it into a field.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/check_text.h"
#include "localization/case_modes.h"
#include "localization/game_keys.h"
#include "localization/localization_dictionary.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

std::filesystem::path textFile() {
  static const std::filesystem::path file =
      std::filesystem::temp_directory_path() /
      ("brisolde-fuzz-translation-" + std::to_string(::getpid()) + ".txt");
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::quietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::textOf(data, size);
  localization::LocalizationDictionary dictionary;
  dictionary.parseAndFillDic(text);
  dictionary.checkForError(localization::gameKeys());
  for (const auto& [key, value] : dictionary.entries()) {
    if (!value.empty() && dictionary.getTxt(key) != value)
      fuzz::broken("getTxt differs from what the parse kept");
    for (const auto mode : {localization::CASE_UP, localization::CASE_LOW, localization::CASE_NO,
                            localization::CASE_UP_FIRST_ALL, localization::CASE_UP_FIRST}) {
      localization::gameCase(value, mode);
      localization::crosspromoCase(value, mode);
    }
  }

  {
    std::ofstream out(textFile(), std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
  }
  std::ostringstream out, errors;
  const int status =
      app::checkText(textFile(), localization::gameKeys(), size % 2 == 1, out, errors);
  if (status != 0 && status != 1) fuzz::broken("the checker could not read its own file");
  return 0;
}
