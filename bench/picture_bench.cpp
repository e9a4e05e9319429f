#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "runtime/debug_log.h"
#include "runtime/device/folder_picture_saver.h"
#include "runtime/storage/posix_file_io.h"

namespace {

namespace fs = std::filesystem;

// A dish picture's size: a 1280 × 720 JPEG at quality 100 is a few hundred kilobytes.
constexpr std::size_t kPictureBytes = 400'000;

// Keeping a picture without a dialog runs on the game's thread, between two frames: a new file
// made, flushed to the disk and named, with `range(0)` earlier pictures already in the folder
// (each one a name that is tried and found taken).
void BM_KeepPictureInFolder(benchmark::State& state) {
  std::string name = (fs::temp_directory_path() / "brisolde-bench-XXXXXX").string();
  if (!::mkdtemp(name.data())) {
    state.SkipWithError("cannot make a temporary folder");
    return;
  }
  const fs::path folder = name;
  const std::vector<std::uint8_t> picture(kPictureBytes, 0x5a);
  rt::PosixFileIo disk;
  rt::FolderPictureSaver saver(disk, folder);
  rt::LogCapture quiet;
  for (int i = 1; i <= state.range(0); ++i) {
    std::ofstream(folder /
                  (i == 1 ? std::string("Brisolde.jpg") : "Brisolde-" + std::to_string(i) + ".jpg"))
        << "earlier";
  }
  for (auto _ : state) {
    const auto kept = saver.keep(picture, "Brisolde.jpg");
    state.PauseTiming();
    if (!kept) state.SkipWithError("the picture was not kept");
    if (kept) fs::remove(*kept);
    state.ResumeTiming();
  }
  fs::remove_all(folder);
}
BENCHMARK(BM_KeepPictureInFolder)->Arg(0)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
