#include "runtime/image/png_codec.h"

#include <png.h>

#include <cstdio>
#include <cstring>

#include "runtime/image/pixel_format.h"

namespace rt {
namespace {

// libpng reports errors by longjmp. Every frame between its setjmp and the jump (the cores
// below, libpng's own, and its callbacks) holds plain data only, never an object with a
// destructor; the C++ wrappers own the memory and hand the cores raw pointers.

struct PngReport {
  CodecMessages* messages;  // takes warnings; never throws
  char reason[200];
};

[[noreturn]] void onPngError(png_structp png, png_const_charp message) {
  auto* report = static_cast<PngReport*>(png_get_error_ptr(png));
  std::snprintf(report->reason, sizeof report->reason, "%s", message);
  png_longjmp(png, 1);
}

void onPngWarning(png_structp png, png_const_charp message) {
  auto* report = static_cast<PngReport*>(png_get_error_ptr(png));
  report->messages->warn(message);
}

bool noteFailure(PngReport* report, const char* reason) {
  std::snprintf(report->reason, sizeof report->reason, "%s", reason);
  return false;
}

struct PngReadJob {
  PngReport report;
  const std::uint8_t* data;
  std::size_t size;
  std::size_t offset;
  const ImageLimits* limits;
  // Makes room in `owner` for the pixels; returns one pointer per row into them, or null when
  // out of memory.
  png_bytep* (*allocate)(void* owner, int width, int height);
  void* owner;
};

void onPngRead(png_structp png, png_bytep out, std::size_t length) {
  auto* job = static_cast<PngReadJob*>(png_get_io_ptr(png));
  if (length > job->size - job->offset) png_error(png, "file ends too soon");
  std::memcpy(out, job->data + job->offset, length);
  job->offset += length;
}

// Leaves straight-alpha RGBA bytes, 4 per pixel, in the rows that `allocate` gave.
bool readPngCore(PngReadJob* job) {
  png_structp png =
      png_create_read_struct(PNG_LIBPNG_VER_STRING, &job->report, onPngError, onPngWarning);
  if (png == nullptr) return noteFailure(&job->report, "libpng cannot start");
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return noteFailure(&job->report, "out of memory");
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_read_fn(png, job, onPngRead);
  // Our own limit speaks first, in our words, once the header is read.
  png_set_user_limits(png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
  png_read_info(png, info);

  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  if (!job->limits->allows(width, height)) {
    std::snprintf(job->report.reason, sizeof job->report.reason,
                  "image too large (%lu × %lu pixels)", static_cast<unsigned long>(width),
                  static_cast<unsigned long>(height));
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_expand(png);  // palette, grey under 8 bits and tRNS become 8-bit channels and alpha
  png_set_scale_16(png);
  png_set_gray_to_rgb(png);
  png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_channels(png, info) != 4 || png_get_bit_depth(png, info) != 8 ||
      png_get_rowbytes(png, info) != std::size_t(width) * 4) {
    png_destroy_read_struct(&png, &info, nullptr);
    return noteFailure(&job->report, "unexpected pixel layout");
  }
  png_bytep* rows = job->allocate(job->owner, int(width), int(height));
  if (rows == nullptr) {
    png_destroy_read_struct(&png, &info, nullptr);
    return noteFailure(&job->report, "out of memory");
  }
  png_read_image(png, rows);
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

struct PngWriteJob {
  PngReport report;
  const std::uint32_t* pixels;
  int width;
  int height;
  std::uint8_t* row;  // room for one row of RGBA bytes
  // Adds bytes to the file in `owner`; false when out of memory.
  bool (*append)(void* owner, const std::uint8_t* data, std::size_t size);
  void* owner;
};

void onPngWrite(png_structp png, png_bytep data, std::size_t length) {
  auto* job = static_cast<PngWriteJob*>(png_get_io_ptr(png));
  if (!job->append(job->owner, data, length)) png_error(png, "out of memory");
}

void onPngFlush(png_structp) {}

bool writePngCore(PngWriteJob* job) {
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, &job->report, onPngError, onPngWarning);
  if (png == nullptr) return noteFailure(&job->report, "libpng cannot start");
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return noteFailure(&job->report, "out of memory");
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, job, onPngWrite, onPngFlush);
  png_set_IHDR(png, info, png_uint_32(job->width), png_uint_32(job->height), 8,
               PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < job->height; ++y) {
    const std::uint32_t* source = job->pixels + std::size_t(y) * job->width;
    for (int x = 0; x < job->width; ++x)
      pixel::unpremultiply(source[x], job->row + 4 * x);
    png_write_row(png, job->row);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

// The C++ side of a read: owns the pixels, so nothing leaks when libpng jumps away.
struct PngReadOwner {
  Image image;
  std::vector<png_bytep> rows;
};

png_bytep* allocateRows(void* owner, int width, int height) {
  auto* read = static_cast<PngReadOwner*>(owner);
  try {
    read->image = Image(width, height);
    read->rows.resize(std::size_t(height));
  } catch (...) {
    return nullptr;
  }
  for (int y = 0; y < height; ++y) {
    read->rows[std::size_t(y)] = reinterpret_cast<png_bytep>(&read->image.at(0, y));
  }
  return read->rows.data();
}

// Turns the RGBA bytes that libpng left in each word into the word itself, in place.
void premultiplyInPlace(Image& image) {
  for (std::uint32_t& word : image.pixels) {
    const auto* rgba = reinterpret_cast<const std::uint8_t*>(&word);
    word = pixel::premultiplied(rgba[0], rgba[1], rgba[2], rgba[3]);
  }
}

struct PngWriteOwner {
  std::vector<std::uint8_t> file;
};

bool appendBytes(void* owner, const std::uint8_t* data, std::size_t size) {
  auto* write = static_cast<PngWriteOwner*>(owner);
  try {
    write->file.insert(write->file.end(), data, data + size);
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace

std::optional<Image> readPng(std::span<const std::uint8_t> bytes, const ImageLimits& limits,
                             CodecMessages& messages) noexcept {
  PngReadOwner owner;
  PngReadJob job{};
  job.report.messages = &messages;
  job.owner = &owner;
  job.data = bytes.data();
  job.size = bytes.size();
  job.limits = &limits;
  job.allocate = allocateRows;
  if (!readPngCore(&job)) {
    messages.fail(job.report.reason);
    return std::nullopt;
  }
  premultiplyInPlace(owner.image);
  return std::move(owner.image);
}

std::vector<std::uint8_t> writePng(const Image& image, CodecMessages& messages) noexcept {
  PngWriteOwner owner;
  std::vector<std::uint8_t> row;
  try {
    row.resize(std::size_t(image.width) * 4);
    owner.file.reserve(std::size_t(image.width) * image.height + 1024);
  } catch (...) {
    messages.fail("out of memory");
    return {};
  }
  PngWriteJob job{};
  job.report.messages = &messages;
  job.owner = &owner;
  job.pixels = image.pixels.data();
  job.width = image.width;
  job.height = image.height;
  job.row = row.data();
  job.append = appendBytes;
  if (!writePngCore(&job)) {
    messages.fail(job.report.reason);
    return {};
  }
  return std::move(owner.file);
}

}  // namespace rt
