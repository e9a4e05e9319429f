#include <benchmark/benchmark.h>

#include <string>

#include "runtime/text/pango_text.h"

namespace rt {
namespace {

// A localizer shrinks a label's font step by step until it fits: 100 measurements at falling
// sizes, the work of fitting one label. Every round uses sizes never measured before, as each
// new label would.
void BM_FitShortLabel(benchmark::State& state) {
  PangoText text;
  TextField label(120, 30);
  label.setText("Put it in the oven!");
  double fresh = 0;
  for (auto _ : state) {
    fresh += 1e-4;
    for (int step = 0; step < 100; ++step) {
      label.setFormat({.size = 40 - step * 0.3 - fresh, .bold = true});
      benchmark::DoNotOptimize(text.measure(label));
    }
  }
}
BENCHMARK(BM_FitShortLabel)->Unit(benchmark::kMicrosecond);

// The same, for a label of rich text, which is turned into markup on every measurement.
void BM_FitShortRichLabel(benchmark::State& state) {
  PangoText text;
  TextField label(120, 30);
  label.setHtmlText("Put it in the <b>oven</b>!");
  double fresh = 0;
  for (auto _ : state) {
    fresh += 1e-4;
    for (int step = 0; step < 100; ++step) {
      label.setFormat({.size = 40 - step * 0.3 - fresh});
      benchmark::DoNotOptimize(text.measure(label));
    }
  }
}
BENCHMARK(BM_FitShortRichLabel)->Unit(benchmark::kMicrosecond);

// A paragraph that wraps, measured once, as a dialog does when it opens.
void BM_MeasureWrappedParagraph(benchmark::State& state) {
  PangoText text;
  TextField paragraph(300, 200);
  paragraph.setMultiline(true);
  paragraph.setWordWrap(true);
  paragraph.setFormat({.size = 18});
  paragraph.setText(
      "Put the lasagna in the oven and wait until the cheese on top is golden. Then take it "
      "out carefully, let it cool for a moment, and cut it into squares for everyone.");
  for (auto _ : state)
    benchmark::DoNotOptimize(text.measure(paragraph));
}
BENCHMARK(BM_MeasureWrappedParagraph)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rt
