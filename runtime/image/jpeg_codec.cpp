#include "runtime/image/jpeg_codec.h"

// jpeglib.h needs size_t and FILE declared first.
#include <cstddef>
#include <cstdio>
// clang-format off
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include <algorithm>
#include <bit>
#include <csetjmp>
#include <cstdlib>
#include <cstring>

#include "runtime/image/pixel_format.h"

namespace rt {
namespace {

// libjpeg reports errors through error_exit, which must not return: ours longjmps. Every
// frame between the setjmp and the jump (the cores below, libjpeg's own, and its callbacks)
// holds plain data only, never an object with a destructor; the C++ wrappers own the memory
// and hand the cores raw pointers. The libjpeg structs live in the jobs, not in the frame
// that calls setjmp, so they keep their values across the jump.

// The byte order of our words, for libjpeg's extended colour spaces.
constexpr bool kLittleEndian = std::endian::native == std::endian::little;
constexpr J_COLOR_SPACE kWordsWithAlpha = kLittleEndian ? JCS_EXT_BGRA : JCS_EXT_ARGB;
constexpr J_COLOR_SPACE kWordsIgnoringAlpha = kLittleEndian ? JCS_EXT_BGRX : JCS_EXT_XRGB;

// A progressive file may hold any number of scans, each one a pass over the whole picture;
// a hostile one holds thousands to stall the game.
constexpr int kMaxScans = 500;

// Rows handed to libjpeg per call when encoding.
constexpr int kRowsPerBatch = 16;

struct JpegReport {
  CodecMessages* messages;  // takes warnings; never throws
  std::jmp_buf jump;
  char reason[JMSG_LENGTH_MAX];
};

[[noreturn]] void onJpegError(j_common_ptr codec) {
  auto* report = static_cast<JpegReport*>(codec->client_data);
  (*codec->err->format_message)(codec, report->reason);
  std::longjmp(report->jump, 1);
}

[[noreturn]] void failJpeg(j_common_ptr codec, const char* reason) {
  auto* report = static_cast<JpegReport*>(codec->client_data);
  std::snprintf(report->reason, sizeof report->reason, "%s", reason);
  std::longjmp(report->jump, 1);
}

// Warnings that mean the picture itself is cut or damaged: libjpeg would go on and paint the
// missing part grey, and a child would see a broken icon.
bool damagesPicture(int code) {
  return code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER || code == JWRN_MUST_RESYNC ||
         code == JWRN_HUFF_BAD_CODE;
}

void onJpegMessage(j_common_ptr codec, int level) {
  if (level >= 0) return;  // tracing, not a warning
  if (damagesPicture(codec->err->msg_code)) onJpegError(codec);
  char text[JMSG_LENGTH_MAX];
  (*codec->err->format_message)(codec, text);
  static_cast<JpegReport*>(codec->client_data)->messages->warn(text);
  ++codec->err->num_warnings;
}

void onJpegProgress(j_common_ptr codec) {
  if (!codec->is_decompressor) return;
  if (reinterpret_cast<j_decompress_ptr>(codec)->input_scan_number > kMaxScans) {
    failJpeg(codec, "too many scans");
  }
}

void installErrorHandlers(jpeg_error_mgr* errors) {
  jpeg_std_error(errors);
  errors->error_exit = onJpegError;
  errors->emit_message = onJpegMessage;
}

bool noteFailure(JpegReport* report, const char* reason) {
  std::snprintf(report->reason, sizeof report->reason, "%s", reason);
  return false;
}

struct JpegReadJob {
  JpegReport report;
  jpeg_decompress_struct codec;
  jpeg_error_mgr errors;
  jpeg_progress_mgr progress;
  const std::uint8_t* data;
  std::size_t size;
  const ImageLimits* limits;
  // Makes room in `owner` for the pixels, or returns null when out of memory.
  std::uint32_t* (*allocate)(void* owner, int width, int height);
  void* owner;
  bool cmyk;          // the words hold C, M, Y, K bytes, still to be turned into colour
  bool invertedCmyk;  // Adobe's files store CMYK inverted
};

// Leaves one word per pixel in the pixels that `allocate` gave: opaque colour, or CMYK bytes.
bool readJpegCore(JpegReadJob* job) {
  jpeg_decompress_struct* codec = &job->codec;
  std::memset(codec, 0, sizeof *codec);
  installErrorHandlers(&job->errors);
  codec->err = &job->errors;
  codec->client_data = &job->report;
  if (setjmp(job->report.jump)) {
    jpeg_destroy_decompress(codec);
    return false;
  }
  jpeg_create_decompress(codec);
  job->progress.progress_monitor = onJpegProgress;
  codec->progress = &job->progress;
  jpeg_mem_src(codec, job->data, static_cast<unsigned long>(job->size));
  jpeg_read_header(codec, TRUE);

  if (!job->limits->allows(codec->image_width, codec->image_height)) {
    std::snprintf(job->report.reason, sizeof job->report.reason, "image too large (%u × %u pixels)",
                  codec->image_width, codec->image_height);
    jpeg_destroy_decompress(codec);
    return false;
  }
  switch (codec->jpeg_color_space) {
    case JCS_GRAYSCALE:
    case JCS_YCbCr:
    case JCS_RGB:
      codec->out_color_space = kWordsWithAlpha;
      break;
    case JCS_CMYK:
    case JCS_YCCK:
      codec->out_color_space = JCS_CMYK;
      job->cmyk = true;
      job->invertedCmyk = codec->saw_Adobe_marker;
      break;
    default:
      jpeg_destroy_decompress(codec);
      return noteFailure(&job->report, "unsupported colour space");
  }
  jpeg_start_decompress(codec);
  const int width = int(codec->output_width);
  const int height = int(codec->output_height);
  std::uint32_t* pixels = job->allocate(job->owner, width, height);
  if (pixels == nullptr) {
    jpeg_destroy_decompress(codec);
    return noteFailure(&job->report, "out of memory");
  }
  while (codec->output_scanline < codec->output_height) {
    JSAMPROW row = reinterpret_cast<JSAMPROW>(pixels + std::size_t(codec->output_scanline) * width);
    if (jpeg_read_scanlines(codec, &row, 1) != 1) {
      jpeg_destroy_decompress(codec);
      return noteFailure(&job->report, "decoder stalled");
    }
  }
  jpeg_finish_decompress(codec);
  jpeg_destroy_decompress(codec);
  return true;
}

struct JpegWriteJob {
  JpegReport report;
  jpeg_compress_struct codec;
  jpeg_error_mgr errors;
  PixelRows rows;
  int width;
  int height;
  int quality;
  std::uint32_t* batch;  // room for kRowsPerBatch rows drawn over white
  // The file, grown by libjpeg with malloc; the wrapper frees it whatever happens.
  unsigned char* file;
  unsigned long fileSize;
};

bool isOpaque(const std::uint32_t* row, int width) {
  std::uint32_t alpha = 0xFF000000u;
  for (int x = 0; x < width; ++x)
    alpha &= row[x];
  return alpha == 0xFF000000u;
}

bool writeJpegCore(JpegWriteJob* job) {
  jpeg_compress_struct* codec = &job->codec;
  std::memset(codec, 0, sizeof *codec);
  installErrorHandlers(&job->errors);
  codec->err = &job->errors;
  codec->client_data = &job->report;
  if (setjmp(job->report.jump)) {
    jpeg_destroy_compress(codec);
    return false;
  }
  jpeg_create_compress(codec);
  jpeg_mem_dest(codec, &job->file, &job->fileSize);
  codec->image_width = JDIMENSION(job->width);
  codec->image_height = JDIMENSION(job->height);
  codec->input_components = 4;
  codec->in_color_space = kWordsIgnoringAlpha;
  jpeg_set_defaults(codec);
  jpeg_set_quality(codec, job->quality, TRUE);
  for (int i = 0; i < codec->num_components; ++i) {
    codec->comp_info[i].h_samp_factor = 1;
    codec->comp_info[i].v_samp_factor = 1;
  }
  jpeg_start_compress(codec, TRUE);
  JSAMPROW rows[kRowsPerBatch];
  while (codec->next_scanline < codec->image_height) {
    const int first = int(codec->next_scanline);
    const int count = std::min(kRowsPerBatch, job->height - first);
    for (int i = 0; i < count; ++i) {
      const std::uint32_t* source = job->rows.row(first + i);
      if (isOpaque(source, job->width)) {
        // libjpeg only reads its input rows.
        rows[i] = reinterpret_cast<JSAMPROW>(const_cast<std::uint32_t*>(source));
        continue;
      }
      std::uint32_t* drawn = job->batch + std::size_t(i) * job->width;
      for (int x = 0; x < job->width; ++x)
        drawn[x] = pixel::overWhite(source[x]);
      rows[i] = reinterpret_cast<JSAMPROW>(drawn);
    }
    jpeg_write_scanlines(codec, rows, JDIMENSION(count));
  }
  jpeg_finish_compress(codec);
  jpeg_destroy_compress(codec);
  return true;
}

std::uint32_t* allocatePixels(void* owner, int width, int height) {
  auto* image = static_cast<Image*>(owner);
  try {
    *image = Image(width, height);
  } catch (...) {
    return nullptr;
  }
  return image->pixels.data();
}

// Turns the C, M, Y, K bytes left in each word into opaque colour, in place.
void cmykToColour(Image& image, bool inverted) {
  for (std::uint32_t& word : image.pixels) {
    const auto* cmyk = reinterpret_cast<const std::uint8_t*>(&word);
    std::uint32_t c = cmyk[0], m = cmyk[1], y = cmyk[2], k = cmyk[3];
    if (!inverted) {
      c = 255 - c;
      m = 255 - m;
      y = 255 - y;
      k = 255 - k;
    }
    // Now each byte is how much light its ink lets through.
    word = pixel::premultiplied(pixel::scaleByAlpha(c, k), pixel::scaleByAlpha(m, k),
                                pixel::scaleByAlpha(y, k), 255);
  }
}

}  // namespace

std::optional<Image> readJpeg(std::span<const std::uint8_t> bytes, const ImageLimits& limits,
                              CodecMessages& messages) noexcept {
  Image image;
  JpegReadJob job{};
  job.report.messages = &messages;
  job.data = bytes.data();
  job.size = bytes.size();
  job.limits = &limits;
  job.allocate = allocatePixels;
  job.owner = &image;
  if (!readJpegCore(&job)) {
    messages.fail(job.report.reason);
    return std::nullopt;
  }
  if (job.cmyk) cmykToColour(image, job.invertedCmyk);
  return image;
}

std::vector<std::uint8_t> writeJpeg(PixelRows rows, int quality, CodecMessages& messages) noexcept {
  std::vector<std::uint32_t> batch;
  try {
    batch.resize(std::size_t(rows.width) * kRowsPerBatch);
  } catch (...) {
    messages.fail("out of memory");
    return {};
  }
  JpegWriteJob job{};
  job.report.messages = &messages;
  job.rows = rows;
  job.width = rows.width;
  job.height = rows.height;
  job.quality = quality;
  job.batch = batch.data();
  const bool written = writeJpegCore(&job);
  std::vector<std::uint8_t> file;
  if (written) {
    try {
      file.assign(job.file, job.file + job.fileSize);
    } catch (...) {
      messages.fail("out of memory");
    }
  } else {
    messages.fail(job.report.reason);
  }
  std::free(job.file);
  return file;
}

}  // namespace rt
