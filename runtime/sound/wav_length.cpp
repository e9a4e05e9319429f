/*
 * Works out a WAV file's play time by walking its chunks until both the format and the size of the
 * sound data are known, in whichever order they come. readWavLength tracks the next chunk's offset
 * in position, beside the stream's own, and passes the fmt bytes to parseFormat. The samples
 * themselves are skipped, not read. The encoding then decides how bytes become frames, and
 * framesToDuration turns those into time.
 */
#include "runtime/sound/wav_length.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "runtime/sound/little_endian.h"

namespace rt {

namespace {

// WAVE format tags SDL decodes.
constexpr std::uint16_t kPcm = 0x0001;
constexpr std::uint16_t kMsAdpcm = 0x0002;
constexpr std::uint16_t kFloat = 0x0003;
constexpr std::uint16_t kALaw = 0x0006;
constexpr std::uint16_t kMuLaw = 0x0007;
constexpr std::uint16_t kImaAdpcm = 0x0011;
constexpr std::uint16_t kExtensible = 0xFFFE;

struct Format {
  std::uint16_t tag = 0;
  std::uint16_t channels = 0;
  std::uint32_t rate = 0;
  std::uint16_t blockAlign = 0;
  std::uint16_t samplesPerBlock = 0;  // ADPCM only
};

// `size` is the number of bytes actually read; fields past the first 16 are taken only when it
// covers them.
std::optional<Format> parseFormat(const unsigned char* bytes, std::uint32_t size) {
  if (size < 16) return std::nullopt;
  Format format;
  format.tag = littleEndian<std::uint16_t>(bytes);
  format.channels = littleEndian<std::uint16_t>(bytes + 2);
  format.rate = littleEndian<std::uint32_t>(bytes + 4);
  format.blockAlign = littleEndian<std::uint16_t>(bytes + 12);
  // The extensible form names its real encoding in the first two bytes of its subformat.
  if (format.tag == kExtensible && size >= 40) format.tag = littleEndian<std::uint16_t>(bytes + 24);
  // In a shorter chunk the count stays 0, so an ADPCM file then comes to 0 frames and fails as
  // having no sound.
  if (size >= 20) format.samplesPerBlock = littleEndian<std::uint16_t>(bytes + 18);
  return format;
}

std::string hex(std::uint16_t tag) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%04x", tag);
  return text;
}

bool skip(std::istream& in, std::uint64_t bytes) {
  in.seekg(static_cast<std::streamoff>(bytes), std::ios::cur);
  return static_cast<bool>(in);
}

}  // namespace

SoundLength readWavLength(std::istream& in, std::uint64_t size) {
  unsigned char riff[12];
  if (!in.read(reinterpret_cast<char*>(riff), sizeof riff) || std::memcmp(riff, "RIFF", 4) != 0 ||
      std::memcmp(riff + 8, "WAVE", 4) != 0)
    return SoundLength::failed("not a RIFF WAVE file");

  std::optional<Format> format;
  std::optional<std::uint64_t> dataBytes;
  std::uint64_t position = sizeof riff;
  // Stops as soon as both chunks are found, or when fewer than the 8 bytes of a chunk header
  // remain.
  while (!(format && dataBytes) && position + 8 <= size) {
    unsigned char header[8];
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) break;
    position += 8;
    const std::uint32_t chunkSize = littleEndian<std::uint32_t>(header + 4);
    const std::uint64_t padded = chunkSize + (chunkSize & 1u);  // chunks start on even bytes
    if (std::memcmp(header, "fmt ", 4) == 0 && !format) {
      unsigned char bytes[40] = {};
      // Reads no more than the buffer holds and skips the rest: of a 50-byte chunk, 40 bytes are
      // read and 10 skipped.
      const std::uint32_t wanted = std::min<std::uint32_t>(chunkSize, sizeof bytes);
      if (!in.read(reinterpret_cast<char*>(bytes), wanted)) break;
      format = parseFormat(bytes, wanted);
      if (!format) return SoundLength::failed("its fmt chunk is too short");
      if (!skip(in, padded - wanted)) break;
    } else if (std::memcmp(header, "data", 4) == 0 && !dataBytes) {
      // A data chunk cut short, or one whose size was never filled in, holds what is there.
      dataBytes = std::min<std::uint64_t>(chunkSize, size - position);
      if (!skip(in, padded)) break;
    } else if (!skip(in, padded)) {
      break;
    }
    // For a data chunk cut short this passes `size`, which ends the loop even if a seek past the
    // end succeeded.
    position += padded;
  }
  if (!format) return SoundLength::failed("no fmt chunk");
  if (!dataBytes) return SoundLength::failed("no data chunk");
  // Both blockAlign, below, and rate, in framesToDuration, are divisors, so zeros must be turned
  // away first.
  if (format->channels == 0 || format->rate == 0 || format->blockAlign == 0)
    return SoundLength::failed("its fmt chunk gives no channels, rate or block size");

  std::uint64_t frames = 0;
  switch (format->tag) {
    case kPcm:
    case kFloat:
    case kALaw:
    case kMuLaw:
      // Here one block is one frame: 176400 bytes in blocks of 4 are 44100 frames, one second at
      // 44100 Hz.
      frames = *dataBytes / format->blockAlign;
      break;
    case kMsAdpcm:
    case kImaAdpcm:
      // Dividing first drops an incomplete last block: 2500 bytes in blocks of 1024 with 2041
      // samples each give 2 × 2041 = 4082 frames.
      frames = *dataBytes / format->blockAlign * format->samplesPerBlock;
      break;
    default:
      return SoundLength::failed("unsupported WAV encoding " + hex(format->tag));
  }
  if (frames == 0) return SoundLength::failed("no sound in it");
  return SoundLength::of(framesToDuration(frames, format->rate));
}

}  // namespace rt
