#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace rt::test {

using Bytes = std::vector<unsigned char>;

inline void putLittleEndian(Bytes& bytes, std::uint64_t value, int size) {
  for (int i = 0; i < size; ++i)
    bytes.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

inline void putText(Bytes& bytes, const std::string& text) {
  for (char c : text)  // push_back: GCC 12 at -O3 misreads an insert into an empty vector
    bytes.push_back(static_cast<unsigned char>(c));
}

// The shape of a WAV file to write; sizes in the header follow from it unless overridden.
struct Wav {
  std::uint32_t rate = 22050;
  std::uint16_t channels = 1;
  std::uint16_t bits = 16;
  std::uint32_t frames = 0;
  std::uint16_t tag = 1;               // PCM
  std::uint16_t blockAlign = 0;        // 0: channels × bits / 8
  std::uint16_t samplesPerBlock = 0;   // ADPCM: written after a cbSize of 2
  std::uint32_t dataBytes = 0;         // 0: frames × block
  std::int64_t declaredDataSize = -1;  // the data chunk's size field, when it lies
  std::string chunkBeforeData;         // an extra chunk's body, written between fmt and data
};

// A WAV file of silence (real audio for the mixer, its exact length for the header reader).
inline Bytes wavBytes(const Wav& wav) {
  const std::uint16_t block =
      wav.blockAlign ? wav.blockAlign : static_cast<std::uint16_t>(wav.channels * wav.bits / 8);
  const std::uint32_t dataBytes = wav.dataBytes ? wav.dataBytes : wav.frames * block;
  Bytes fmt;
  putLittleEndian(fmt, wav.tag, 2);
  putLittleEndian(fmt, wav.channels, 2);
  putLittleEndian(fmt, wav.rate, 4);
  putLittleEndian(fmt, std::uint64_t{wav.rate} * block, 4);
  putLittleEndian(fmt, block, 2);
  putLittleEndian(fmt, wav.bits, 2);
  if (wav.tag == 0xFFFE) {  // the extensible form: PCM named by its subformat
    putLittleEndian(fmt, 22, 2);
    putLittleEndian(fmt, wav.bits, 2);  // valid bits
    putLittleEndian(fmt, 0, 4);         // speaker mask
    putLittleEndian(fmt, 1, 2);         // PCM, then the rest of its GUID
    for (unsigned char byte :
         {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71})
      fmt.push_back(byte);
  }
  if (wav.samplesPerBlock) {
    putLittleEndian(fmt, 2, 2);
    putLittleEndian(fmt, wav.samplesPerBlock, 2);
  }
  Bytes body;
  putText(body, "WAVE");
  putText(body, "fmt ");
  putLittleEndian(body, fmt.size(), 4);
  body.insert(body.end(), fmt.begin(), fmt.end());
  if (!wav.chunkBeforeData.empty()) {
    putText(body, "LIST");
    putLittleEndian(body, wav.chunkBeforeData.size(), 4);
    putText(body, wav.chunkBeforeData);
    if (wav.chunkBeforeData.size() % 2) body.push_back(0);
  }
  putText(body, "data");
  putLittleEndian(
      body,
      wav.declaredDataSize >= 0 ? static_cast<std::uint64_t>(wav.declaredDataSize) : dataBytes, 4);
  body.resize(body.size() + dataBytes, wav.bits == 8 ? 0x80 : 0);
  Bytes file;
  putText(file, "RIFF");
  putLittleEndian(file, body.size(), 4);
  file.insert(file.end(), body.begin(), body.end());
  return file;
}

// A mono 16-bit PCM file of `seconds` at `rate`.
inline Bytes wavOfSeconds(double seconds, std::uint32_t rate = 22050) {
  return wavBytes({.rate = rate, .frames = static_cast<std::uint32_t>(seconds * rate)});
}

// Ogg pages, their checksum worked out bit by bit (independently of the reader's table).
inline std::uint32_t oggCrc(const Bytes& page) {
  std::uint32_t crc = 0;
  for (unsigned char byte : page) {
    crc ^= std::uint32_t{byte} << 24;
    for (int bit = 0; bit < 8; ++bit)
      crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04c11db7u : crc << 1;
  }
  return crc;
}

struct OggPage {
  std::uint32_t serial = 1;
  std::uint8_t flags = 0;  // 2: first of its stream, 4: last
  std::uint64_t position = 0;
  std::uint32_t sequence = 0;
  Bytes packet;  // one whole packet
};

inline Bytes oggPageBytes(const OggPage& page) {
  Bytes bytes;
  putText(bytes, "OggS");
  bytes.push_back(0);
  bytes.push_back(page.flags);
  putLittleEndian(bytes, page.position, 8);
  putLittleEndian(bytes, page.serial, 4);
  putLittleEndian(bytes, page.sequence, 4);
  putLittleEndian(bytes, 0, 4);  // the checksum, filled in below
  std::size_t left = page.packet.size();
  Bytes lacing;
  while (left >= 255) {
    lacing.push_back(255);
    left -= 255;
  }
  lacing.push_back(static_cast<unsigned char>(left));
  bytes.push_back(static_cast<unsigned char>(lacing.size()));
  bytes.insert(bytes.end(), lacing.begin(), lacing.end());
  bytes.insert(bytes.end(), page.packet.begin(), page.packet.end());
  const std::uint32_t crc = oggCrc(bytes);
  for (int i = 0; i < 4; ++i)
    bytes[22 + i] = static_cast<unsigned char>(crc >> (8 * i));
  return bytes;
}

inline Bytes vorbisIdentification(std::uint32_t rate, std::uint8_t channels = 2) {
  Bytes packet{1};
  putText(packet, "vorbis");
  putLittleEndian(packet, 0, 4);  // version
  packet.push_back(channels);
  putLittleEndian(packet, rate, 4);
  for (int i = 0; i < 3; ++i)  // the bit rates
    putLittleEndian(packet, 0, 4);
  packet.push_back(0xb8);  // block sizes
  packet.push_back(1);     // framing
  return packet;
}

inline Bytes opusHead(std::uint16_t preSkip) {
  Bytes packet;
  putText(packet, "OpusHead");
  packet.push_back(1);  // version
  packet.push_back(2);  // channels
  putLittleEndian(packet, preSkip, 2);
  putLittleEndian(packet, 44100, 4);  // the input's rate: only informative
  putLittleEndian(packet, 0, 2);      // gain
  packet.push_back(0);                // mapping
  return packet;
}

inline Bytes joined(const std::vector<Bytes>& parts) {
  Bytes all;
  for (const Bytes& part : parts)
    all.insert(all.end(), part.begin(), part.end());
  return all;
}

}  // namespace rt::test
