// The privacy page as the server sends it: the panel takes a page only when it is valid UTF-8
// and the rich-text reader understands it; pango must read the reader's markup, and lays it
// out in the panel's text field.
#include <pango/pango.h>

#include "runtime/style_sheet.h"
#include "runtime/text/html_reader.h"
#include "runtime/text/pango_text.h"
#include "runtime/text/rich_text.h"
#include "runtime/text/valid_utf8.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::quietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = fuzz::textOf(data, size);
  // A page the panel would refuse still reaches the reader as a text field shows it.
  const std::string page = rt::validUtf8(bytes);
  rt::readHtml(page);
  rt::StyleSheet links;
  links.setStyle("a", rt::TextStyle{.color = 0x00C26F, .bold = true});
  const auto rich = rt::parseRichText(page, &links, 18);
  if (!rich) return 0;
  GError* error = nullptr;
  PangoAttrList* attributes = nullptr;
  char* text = nullptr;
  if (!pango_parse_markup(rich->markup.c_str(), static_cast<int>(rich->markup.size()), 0,
                          &attributes, &text, nullptr, &error)) {
    std::fprintf(stderr, "pango: %s\nmarkup: %s\n", error->message, rich->markup.c_str());
    g_error_free(error);
    fuzz::broken("the rich-text reader made markup that pango cannot read");
  }
  pango_attr_list_unref(attributes);
  g_free(text);

  static const rt::PangoText pango;
  rt::TextField field(880, 15000);
  field.setFormat({.size = 26, .color = 0x3b2a20});
  field.setMultiline(true);
  field.setWordWrap(true);
  field.setStyleSheet(std::make_shared<rt::StyleSheet>(links));
  field.setHtmlText(page);
  pango.measure(field);
  return 0;
}
