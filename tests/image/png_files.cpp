/*
 * Makes PNG files for the decoder tests, either whole or one chunk at a time. For a whole file the
 * samples are packed into rows, then a plain struct of pointers carries rows, palette and output
 * vector into the function that drives libpng, whose write callback appends to that vector. The
 * vectors belong to the outer function, so an error jump inside libpng skips none of their
 * destructors. Single chunks are laid out by hand, which allows a wrong CRC.
 */
#include "tests/image/png_files.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>

namespace rt::test {
namespace {

int channelsOf(int colorType) {
  switch (colorType) {
    case PNG_COLOR_TYPE_GRAY_ALPHA:
      return 2;
    case PNG_COLOR_TYPE_RGB:
      return 3;
    case PNG_COLOR_TYPE_RGB_ALPHA:
      return 4;
    default:
      // Grey and palette pixels both have one sample, a level or an index.
      return 1;
  }
}

// Packs samples into rows as the PNG format lays them out: big-endian, small depths
// left-aligned in each byte.
std::vector<std::vector<std::uint8_t>> packRows(const PngSource& source) {
  const int perRow = source.width * channelsOf(source.colorType);
  std::vector<std::vector<std::uint8_t>> rows;
  for (int y = 0; y < source.height; ++y) {
    // Rounds up to whole bytes: nine 1-bit samples need (9 + 7) / 8 = 2. The bytes start at zero,
    // which the |= below depends on.
    std::vector<std::uint8_t> row(std::size_t(perRow * source.bitDepth + 7) / 8);
    for (int i = 0; i < perRow; ++i) {
      const int value = source.samples[std::size_t(y * perRow + i)];
      if (source.bitDepth == 16) {
        row[std::size_t(2 * i)] = std::uint8_t(value >> 8);
        row[std::size_t(2 * i + 1)] = std::uint8_t(value);
      } else {
        const int bit = i * source.bitDepth;
        // For 2-bit samples, number 1 starts at bit 2 and shifts by 8 - 2 - 2 = 4. A value must
        // fit its depth or it would spill into its neighbours.
        row[std::size_t(bit / 8)] |= std::uint8_t(value << (8 - source.bitDepth - bit % 8));
      }
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

void append(png_structp png, png_bytep data, std::size_t length) {
  auto* file = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  file->insert(file->end(), data, data + length);
}

// Nothing to flush in a vector, but a null function would make libpng use its default, which takes
// the io pointer for a FILE.
void flush(png_structp) {}

// Plain data only crosses libpng's longjmp.
struct WriteJob {
  const PngSource* source;
  png_bytep* rows;
  png_colorp palette;
  int paletteSize;
  std::vector<std::uint8_t>* file;
};

bool writeCore(WriteJob* job) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports errors by jumping back here, where the second return frees its structs.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  const PngSource& source = *job->source;
  png_set_write_fn(png, job->file, append, flush);
  png_set_IHDR(png, info, png_uint_32(source.width), png_uint_32(source.height), source.bitDepth,
               source.colorType, source.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (job->paletteSize > 0) png_set_PLTE(png, info, job->palette, job->paletteSize);
  if (!source.paletteAlpha.empty()) {
    png_set_tRNS(png, info, source.paletteAlpha.data(), int(source.paletteAlpha.size()), nullptr);
  }
  // Zero is a real grey level, so -1 stands for none.
  if (source.transparentGrey >= 0) {
    png_color_16 grey{};
    grey.gray = png_uint_16(source.transparentGrey);
    png_set_tRNS(png, info, nullptr, 0, &grey);
  }
  png_write_info(png, info);
  // Also runs the seven Adam7 passes when the file is interlaced, so the rows are given in full.
  png_write_image(png, job->rows);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

std::vector<std::uint8_t> writePng(const PngSource& source) {
  std::vector<std::vector<std::uint8_t>> rows = packRows(source);
  std::vector<png_bytep> rowPointers;
  for (auto& row : rows)
    rowPointers.push_back(row.data());
  std::vector<png_color> palette;
  for (std::size_t i = 0; i + 2 < source.palette.size(); i += 3) {
    palette.push_back({source.palette[i], source.palette[i + 1], source.palette[i + 2]});
  }
  std::vector<std::uint8_t> file;
  WriteJob job{&source, rowPointers.data(), palette.data(), int(palette.size()), &file};
  if (!writeCore(&job)) return {};
  return file;
}

std::vector<std::uint8_t> pngChunk(std::string_view type, const std::vector<std::uint8_t>& data,
                                   bool breakCrc) {
  std::vector<std::uint8_t> chunk(12 + data.size());
  const auto putWord = [&](std::size_t at, std::uint32_t word) {
    for (int i = 0; i < 4; ++i)
      chunk[at + std::size_t(i)] = std::uint8_t(word >> (24 - 8 * i));
  };
  putWord(0, std::uint32_t(data.size()));
  std::copy(type.begin(), type.end(), chunk.begin() + 4);
  std::copy(data.begin(), data.end(), chunk.begin() + 8);
  // The CRC covers type and data but not the length, hence the start at byte 4.
  const uLong crc = crc32(0, chunk.data() + 4, uInt(4 + data.size()));
  putWord(8 + data.size(), std::uint32_t(crc) ^ (breakCrc ? 1u : 0u));
  return chunk;
}

}  // namespace rt::test
