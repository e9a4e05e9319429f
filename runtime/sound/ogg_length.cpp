#include "runtime/sound/ogg_length.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <vector>

#include "runtime/sound/little_endian.h"

namespace rt {

namespace {

constexpr std::size_t kPageHeader = 27;
// The largest page: its header, 255 lacing values and 255 segments of 255 bytes.
constexpr std::size_t kLargestPage = kPageHeader + 255 + 255 * 255;
constexpr std::uint64_t kNoPosition = ~std::uint64_t{0};    // a page on which no packet ends
constexpr std::uint32_t kOpusRate = 48000;                  // Opus positions count at 48 kHz
constexpr std::uint64_t kLongest = std::uint64_t{1} << 40;  // frames: years at any rate

// The Ogg checksum: CRC-32 with polynomial 0x04c11db7, unreflected, starting from 0.
constexpr std::array<std::uint32_t, 256> makeCrcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t value = i << 24;
    for (int bit = 0; bit < 8; ++bit)
      value = (value & 0x80000000u) ? (value << 1) ^ 0x04c11db7u : value << 1;
    table[i] = value;
  }
  return table;
}

std::uint32_t pageCrc(const unsigned char* page, std::size_t size) {
  static constexpr std::array<std::uint32_t, 256> table = makeCrcTable();
  std::uint32_t crc = 0;
  for (std::size_t i = 0; i < size; ++i) {
    const unsigned char byte = (i >= 22 && i < 26) ? 0 : page[i];  // the checksum's own bytes
    crc = (crc << 8) ^ table[((crc >> 24) ^ byte) & 0xffu];
  }
  return crc;
}

struct Page {
  std::uint64_t position = 0;  // the granule position
  std::uint32_t serial = 0;
  bool first = false;  // begins its stream
  const unsigned char* body = nullptr;
  std::size_t bodySize = 0;
  std::size_t firstPacketSize = 0;  // of the packet that starts on this page, within it
};

// The intact page that starts at `offset` of `bytes`, or none.
std::optional<Page> pageAt(const std::vector<unsigned char>& bytes, std::size_t offset) {
  if (offset + kPageHeader > bytes.size()) return std::nullopt;
  const unsigned char* start = bytes.data() + offset;
  if (std::memcmp(start, "OggS", 4) != 0 || start[4] != 0) return std::nullopt;
  const std::size_t segments = start[26];
  if (offset + kPageHeader + segments > bytes.size()) return std::nullopt;
  std::size_t bodySize = 0;
  std::size_t firstPacket = 0;
  bool packetEnded = false;
  for (std::size_t i = 0; i < segments; ++i) {
    const unsigned char lacing = start[kPageHeader + i];
    bodySize += lacing;
    if (!packetEnded) firstPacket += lacing;
    if (lacing < 255) packetEnded = true;
  }
  const std::size_t pageSize = kPageHeader + segments + bodySize;
  if (offset + pageSize > bytes.size()) return std::nullopt;
  if (pageCrc(start, pageSize) != littleEndian<std::uint32_t>(start + 22)) return std::nullopt;

  Page page;
  page.position = littleEndian<std::uint64_t>(start + 6);
  page.serial = littleEndian<std::uint32_t>(start + 14);
  page.first = (start[5] & 0x02) != 0;
  page.body = start + kPageHeader + segments;
  page.bodySize = bodySize;
  page.firstPacketSize = firstPacket;
  return page;
}

std::vector<unsigned char> readAt(std::istream& in, std::uint64_t offset, std::size_t count) {
  std::vector<unsigned char> bytes(count);
  in.clear();
  in.seekg(static_cast<std::streamoff>(offset));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(count));
  bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
  return bytes;
}

// What the stream's identification packet tells: the rate its positions count in, and how
// many frames at the start are not heard.
struct Stream {
  std::uint32_t rate = 0;
  std::uint64_t skipped = 0;
};

std::optional<Stream> identify(const Page& page) {
  const unsigned char* packet = page.body;
  const std::size_t size = page.firstPacketSize;
  if (size >= 16 && packet[0] == 1 && std::memcmp(packet + 1, "vorbis", 6) == 0)
    return Stream{littleEndian<std::uint32_t>(packet + 12), 0};
  if (size >= 19 && std::memcmp(packet, "OpusHead", 8) == 0)
    return Stream{kOpusRate, littleEndian<std::uint16_t>(packet + 10)};
  return std::nullopt;
}

}  // namespace

SoundLength readOggLength(std::istream& in, std::uint64_t size) {
  const std::vector<unsigned char> head =
      readAt(in, 0, std::min<std::uint64_t>(size, kLargestPage));
  const std::optional<Page> first = pageAt(head, 0);
  if (!first || !first->first) return SoundLength::failed("its first Ogg page is damaged");
  const std::optional<Stream> stream = identify(*first);
  if (!stream) return SoundLength::failed("not an Ogg Vorbis or Opus stream");
  if (stream->rate == 0) return SoundLength::failed("its stream gives no rate");

  // The last page of the stream lies within the last two largest pages of the file; scanning
  // back, the first intact one of ours with an end position gives the length.
  const std::uint64_t tailSize = std::min<std::uint64_t>(size, 2 * kLargestPage);
  const std::vector<unsigned char> tail = readAt(in, size - tailSize, tailSize);
  for (std::size_t offset = tail.size(); offset-- > 0;) {
    const std::optional<Page> page = pageAt(tail, offset);
    if (!page || page->serial != first->serial || page->position == kNoPosition) continue;
    if (page->position <= stream->skipped) return SoundLength::failed("no sound in it");
    if (page->position - stream->skipped > kLongest)
      return SoundLength::failed("an end position beyond any real sound");
    return SoundLength::of(framesToDuration(page->position - stream->skipped, stream->rate));
  }
  return SoundLength::failed("no intact Ogg page with an end position near its end");
}

}  // namespace rt
