/*
 * Builds and inspects JPEG files for the tests. One function drives libjpeg to write flat grey or
 * CMYK pictures; the others work on the raw bytes, walking from segment to segment by their length
 * fields or searching back for the last scan. The byte helpers expect well-formed files such as an
 * encoder writes.
 */
#include "tests/image/jpeg_files.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>
// clang-format off
#include <jpeglib.h>
// clang-format on

namespace rt::test {
namespace {

// The big-endian length counts its own two bytes but not the two of the marker, so the next
// segment starts at `at` + 2 + length.
int segmentLength(std::span<const std::uint8_t> file, std::size_t at) {
  return file[at + 2] << 8 | file[at + 3];
}

// C4, C8 and CC lie inside the SOF range but are not frame headers: C4 defines Huffman tables and
// CC arithmetic conditioning.
bool isFrameMarker(std::uint8_t marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

}  // namespace

std::vector<std::uint8_t> writeFlatJpeg(int width, int height, JpegInk ink,
                                        const std::vector<std::uint8_t>& samples, bool adobe,
                                        bool progressive) {
  // The inputs are valid, so libjpeg's own error handler (which exits) never runs.
  jpeg_compress_struct codec{};
  jpeg_error_mgr errors{};
  codec.err = jpeg_std_error(&errors);
  jpeg_create_compress(&codec);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // Given a null buffer, libjpeg allocates one with malloc and grows it as needed; the caller must
  // free it.
  jpeg_mem_dest(&codec, &buffer, &size);
  codec.image_width = JDIMENSION(width);
  codec.image_height = JDIMENSION(height);
  codec.input_components = ink == JpegInk::grey ? 1 : 4;
  codec.in_color_space = ink == JpegInk::grey ? JCS_GRAYSCALE : JCS_CMYK;
  // Has to follow the input colour space and precede the settings below, because it resets them,
  // the Adobe marker included.
  jpeg_set_defaults(&codec);
  jpeg_set_quality(&codec, 100, TRUE);
  codec.write_Adobe_marker = adobe ? TRUE : FALSE;
  if (progressive) jpeg_simple_progression(&codec);
  jpeg_start_compress(&codec, TRUE);
  std::vector<std::uint8_t> row;
  for (int x = 0; x < width; ++x)
    row.insert(row.end(), samples.begin(), samples.end());
  while (codec.next_scanline < codec.image_height) {
    JSAMPROW pointer = row.data();
    jpeg_write_scanlines(&codec, &pointer, 1);
  }
  jpeg_finish_compress(&codec);
  jpeg_destroy_compress(&codec);
  std::vector<std::uint8_t> file(buffer, buffer + size);
  std::free(buffer);
  return file;
}

std::optional<JpegFrame> firstFrame(std::span<const std::uint8_t> file) {
  std::size_t at = 2;  // after SOI
  while (at + 4 <= file.size() && file[at] == 0xFF) {
    const std::uint8_t marker = file[at + 1];
    if (marker == 0xDA) return std::nullopt;  // a scan before any frame
    if (isFrameMarker(marker)) {
      JpegFrame frame;
      frame.marker = marker;
      frame.offset = at;
      frame.height = file[at + 5] << 8 | file[at + 6];
      frame.width = file[at + 7] << 8 | file[at + 8];
      const int components = file[at + 9];
      // Each component takes three bytes from offset 10 (id, sampling, table), so the sampling
      // bytes are at 11, 14 and 17.
      for (int i = 0; i < components; ++i)
        frame.sampling.push_back(file[at + 11 + 3 * i]);
      return frame;
    }
    at += 2 + std::size_t(segmentLength(file, at));
  }
  return std::nullopt;
}

std::vector<std::uint8_t> withRepeatedLastScan(std::vector<std::uint8_t> file, int scans) {
  // Scan data stuffs every 0xFF byte, so 0xFF 0xDA only ever starts a scan.
  std::size_t last = file.size() - 2;
  while (last > 0 && !(file[last] == 0xFF && file[last + 1] == 0xDA))
    --last;
  // A separate copy, because a vector cannot insert a range of itself. It stops before the
  // two-byte end marker, which stays last as the copies go in ahead of it.
  const std::vector<std::uint8_t> scan(file.begin() + std::ptrdiff_t(last), file.end() - 2);
  for (int i = 0; i < scans; ++i)
    file.insert(file.end() - 2, scan.begin(), scan.end());
  return file;
}

std::size_t secondSegmentOffset(std::span<const std::uint8_t> file) {
  return 2 + 2 + std::size_t(segmentLength(file, 2));
}

}  // namespace rt::test
