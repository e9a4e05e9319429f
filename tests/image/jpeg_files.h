#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace rt::test {

// The JPEG colour models our encoder never writes.
enum class JpegInk { grey, cmyk };

// A flat JPEG at quality 100 whose every pixel holds `samples` (1 for grey, 4 for CMYK, as
// stored in the file); `adobe` says whether an Adobe marker is written.
std::vector<std::uint8_t> writeFlatJpeg(int width, int height, JpegInk ink,
                                        const std::vector<std::uint8_t>& samples, bool adobe = true,
                                        bool progressive = false);

// `file` (progressive) with its last scan repeated until it has `scans` more.
std::vector<std::uint8_t> withRepeatedLastScan(std::vector<std::uint8_t> file, int scans);

// The frame header of a JPEG file, as the first SOFn segment states it.
struct JpegFrame {
  std::uint8_t marker = 0;  // 0xC0 for baseline, 0xC2 for progressive
  std::size_t offset = 0;   // where the segment's marker starts
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> sampling;  // per component: horizontal << 4 | vertical
};

// The first frame header before the first scan, or nothing when the markers end first.
std::optional<JpegFrame> firstFrame(std::span<const std::uint8_t> file);

// Where the segment after the first one (APP0 of a JFIF file) starts.
std::size_t secondSegmentOffset(std::span<const std::uint8_t> file);

}  // namespace rt::test
