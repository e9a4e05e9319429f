/*
 * Chooses the header reader by the file's first four bytes and passes it the open stream and the
 * file size, with each failure returned as a reason.
 */
#include "runtime/sound/sound_length.h"

#include <cstring>
#include <fstream>
#include <system_error>

#include "runtime/sound/ogg_length.h"
#include "runtime/sound/wav_length.h"

namespace rt {

SoundLength readSoundLength(const std::filesystem::path& file) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error) return SoundLength::failed(error.message());
  std::ifstream in(file, std::ios::binary);
  if (!in) return SoundLength::failed("cannot open it");
  char magic[4] = {};
  if (!in.read(magic, sizeof magic)) return SoundLength::failed("too short to be a sound file");
  // The readers check these four bytes again themselves, so they need the stream back at its
  // start.
  in.seekg(0);
  if (std::memcmp(magic, "RIFF", 4) == 0) return readWavLength(in, size);
  if (std::memcmp(magic, "OggS", 4) == 0) return readOggLength(in, size);
  return SoundLength::failed("neither a WAV nor an Ogg file");
}

}  // namespace rt
