/*
 * Checks how the length of a sound is read from a WAV or Ogg file without decoding its audio. Most
 * tests build a file in memory with the helpers of test_sounds.h, write it to a temporary folder
 * and read it back; the last ones measure the committed sounds. A result holds either a duration
 * or an error text that says why there is none, so the tables pair each file with one or the
 * other.
 */
#include "runtime/sound/sound_length.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/sound/sound_files.h"
#include "tests/sound/committed_sounds.h"
#include "tests/sound/test_sounds.h"

namespace rt {
namespace {

using test::Bytes;
using test::OggPage;
using test::Wav;

class SoundLengthTest : public testing::Test {
 protected:
  // The default name has no extension, so the reader must tell WAV from Ogg by the content.
  SoundLength lengthOf(const Bytes& bytes, const std::string& name = "sound") {
    return readSoundLength(folder_.write(name, bytes));
  }

  test::TempFolder folder_;
};

TEST_F(SoundLengthTest, WavLengthsFollowFramesAndRate) {
  struct Case {
    const char* what;
    Wav wav;
    Duration expected;
  };
  // Lengths are frames divided by rate: 11025 / 22050 is half a second, and one frame is 45.35 µs,
  // rounded to 45. The ADPCM case has 2660 bytes, which hold 10 whole blocks of 256; 10 × 505
  // gives 5050 frames and the last 100 bytes count for nothing. The cut-off case has 403 bytes at
  // 4 per frame, so 100 frames. Where the header declares more data than the file has, the bytes
  // present decide.
  const std::vector<Case> cases = {
      {"half a second, 22050 Hz mono", {.rate = 22050, .frames = 11025}, Duration(500'000)},
      {"stereo counts frames, not samples",
       {.rate = 44100, .channels = 2, .frames = 44100},
       Duration(1'000'000)},
      {"8-bit", {.rate = 8000, .bits = 8, .frames = 4000}, Duration(500'000)},
      {"float",
       {.rate = 48000, .channels = 2, .bits = 32, .frames = 12000, .tag = 3},
       Duration(250'000)},
      {"extensible 24-bit",
       {.rate = 96000, .channels = 2, .bits = 24, .frames = 9600, .tag = 0xFFFE},
       Duration(100'000)},
      {"one frame rounds to the nearest microsecond", {.rate = 22050, .frames = 1}, Duration(45)},
      {"IMA ADPCM counts the samples of whole blocks",
       {.rate = 22050,
        .bits = 4,
        .tag = 0x11,
        .blockAlign = 256,
        .samplesPerBlock = 505,
        .dataBytes = 256 * 10 + 100},
       framesToDuration(5050, 22050)},
      {"a chunk of odd size before the data is padded",
       {.rate = 22050, .frames = 11025, .chunkBeforeData = "odd"},
       Duration(500'000)},
      {"a data chunk longer than the file holds what is there",
       {.rate = 22050, .frames = 5000, .declaredDataSize = 22050},
       framesToDuration(5000, 22050)},
      {"a streamed data size that was never filled in",
       {.rate = 22050, .frames = 2205, .declaredDataSize = 0xFFFFFFFF},
       Duration(100'000)},
      {"a cut-off last frame is dropped",
       {.rate = 22050, .channels = 2, .frames = 0, .dataBytes = 4 * 100 + 3},
       framesToDuration(100, 22050)},
  };
  for (const Case& c : cases) {
    const SoundLength length = lengthOf(test::wavBytes(c.wav));
    // Stops here on failure, since the next line dereferences the duration.
    ASSERT_TRUE(length.duration) << c.what << ": " << length.error;
    EXPECT_EQ(*length.duration, c.expected) << c.what;
  }
}

TEST_F(SoundLengthTest, DamagedFilesGiveAReasonInsteadOfALength) {
  Bytes noData = test::wavBytes({.frames = 100});
  // These 36 bytes are 12 of RIFF header, 8 of chunk header and 16 of fmt body, so the file ends
  // just where the data chunk would begin.
  noData.resize(12 + 8 + 16);  // RIFF header and fmt chunk only
  Bytes fmtLast;
  test::putText(fmtLast, "RIFF");
  // The RIFF size of 12 covers "WAVE", "data" and the data chunk's own size field. That chunk is
  // empty too, but the missing fmt chunk is the reason to be reported.
  test::putLittleEndian(fmtLast, 12, 4);
  test::putText(fmtLast, "WAVEdata");
  test::putLittleEndian(fmtLast, 0, 4);
  // The mark is appended behind 64 other bytes: "RIFF" counts only at the start of a file.
  Bytes garbage(64, 0x5a);
  test::putText(garbage, "RIFF");

  struct Case {
    const char* what;
    Bytes bytes;
    const char* reason;
  };
  // Each reason is only a part of the error text, so the wording around it may change without
  // breaking the table.
  const std::vector<Case> cases = {
      {"empty", {}, "too short"},
      {"text", Bytes{'h', 'e', 'l', 'l', 'o'}, "neither a WAV nor an Ogg"},
      {"garbage", garbage, "neither a WAV nor an Ogg"},
      {"RIFF but not WAVE", Bytes{'R', 'I', 'F', 'F', 4, 0, 0, 0, 'A', 'V', 'I', ' '},
       "not a RIFF WAVE"},
      {"no data chunk", noData, "no data chunk"},
      {"no fmt chunk", fmtLast, "no fmt chunk"},
      {"no frames", test::wavBytes({.frames = 0}), "no sound"},
      {"MP3 inside", test::wavBytes({.frames = 10, .tag = 0x55}),
       "unsupported WAV encoding 0x0055"},
      {"a rate of 0", test::wavBytes({.rate = 0, .frames = 10}), "no channels, rate"},
  };
  for (const Case& c : cases) {
    const SoundLength length = lengthOf(c.bytes);
    EXPECT_FALSE(length.duration) << c.what;
    EXPECT_NE(length.error.find(c.reason), std::string::npos) << c.what << ": " << length.error;
  }
  // A file that is not there gives a result without a duration, not an exception.
  EXPECT_FALSE(readSoundLength(folder_.path() / "missing.wav").duration);
}

// A Vorbis stream at 44100 Hz: its identification page, a page of audio, and its last page.
class OggLengthTest : public SoundLengthTest {
 protected:
  // The position is the number of samples up to the end of the page, and the length comes from it
  // alone: the body is filler that no decoder would accept. The default serial is also that of
  // vorbisStart, which puts the pages in one stream.
  static Bytes page(std::uint64_t position, std::uint8_t flags = 0, std::uint32_t serial = 1,
                    std::size_t bodySize = 300) {
    return test::oggPageBytes(
        {.serial = serial, .flags = flags, .position = position, .packet = Bytes(bodySize, 0x33)});
  }
  static Bytes vorbisStart(std::uint32_t rate = 44100) {
    return test::oggPageBytes({.flags = 2, .packet = test::vorbisIdentification(rate)});
  }
};

// 33075 / 44100 is 0.75 s; the page at 20000 must not decide.
TEST_F(OggLengthTest, AVorbisStreamLastsToItsLastPosition) {
  const SoundLength length =
      lengthOf(test::joined({vorbisStart(), page(20000), page(33075, 4)}), "a.ogg");
  ASSERT_TRUE(length.duration) << length.error;
  EXPECT_EQ(*length.duration, Duration(750'000));
}

// Opus positions run at 48 kHz whatever rate the header names, here 44100. The 312 samples of
// pre-skip are not heard, so 48312 - 312 leaves 48000, exactly 1 s.
TEST_F(OggLengthTest, AnOpusStreamCountsAt48kHzLessItsPreSkip) {
  const Bytes start = test::oggPageBytes({.flags = 2, .packet = test::opusHead(312)});
  const SoundLength length = lengthOf(test::joined({start, page(48000 + 312, 4)}), "a.opus");
  ASSERT_TRUE(length.duration) << length.error;
  EXPECT_EQ(*length.duration, Duration(1'000'000));
}

TEST_F(OggLengthTest, TheLastIntactPageOfTheStreamCounts) {
  Bytes damaged = page(99999, 4);
  // The byte lies in the page's 300-byte body, so the header still looks right and only the
  // checksum gives the damage away.
  damaged[damaged.size() - 10] ^= 0x01;  // fails its checksum
  Bytes cut = page(99999, 4);
  cut.resize(cut.size() / 2);
  struct Case {
    const char* what;
    Bytes file;
  };
  // In each case the page at 22050 must win, giving 0.5 s; a position of 99999 would give about
  // 2.27 s. A position with all bits set is Ogg's mark for a page on which no packet ends, so it
  // is no sample count.
  const std::vector<Case> cases = {
      {"a damaged last page", test::joined({vorbisStart(), page(22050), damaged})},
      {"a file cut inside its last page", test::joined({vorbisStart(), page(22050), cut})},
      {"a page of another stream after it",
       test::joined({vorbisStart(), page(22050), page(99999, 4, 7)})},
      {"a last page on which no packet ends",
       test::joined({vorbisStart(), page(22050), page(~std::uint64_t{0})})},
  };
  for (const Case& c : cases) {
    const SoundLength length = lengthOf(c.file);
    ASSERT_TRUE(length.duration) << c.what << ": " << length.error;
    EXPECT_EQ(*length.duration, Duration(500'000)) << c.what;
  }
}

TEST_F(OggLengthTest, ALongStreamIsMeasuredFromItsEnd) {
  std::vector<Bytes> pages{vorbisStart()};
  // Each page is 4043 bytes long, about 800 kB in all. Positions grow by 0.1 s a page, and the
  // last, 200 × 4410 = 882000, makes 20 s.
  for (std::uint64_t i = 1; i <= 200; ++i)  // far more than the reader looks at from the end
    pages.push_back(page(i * 4410, i == 200 ? 4 : 0, 1, 4000));
  const SoundLength length = lengthOf(test::joined(pages));
  ASSERT_TRUE(length.duration) << length.error;
  EXPECT_EQ(*length.duration, Duration(20'000'000));
}

TEST_F(OggLengthTest, StreamsItCannotMeasureGiveAReason) {
  Bytes flac{0x7f};
  test::putText(flac, "FLAC");
  flac.resize(40, 0);
  Bytes damagedStart = vorbisStart();
  // Byte 30 lies behind the 28 bytes of page header, inside the word "vorbis" of the packet, so
  // the checksum no longer fits.
  damagedStart[30] ^= 0x40;
  struct Case {
    const char* what;
    Bytes file;
    const char* reason;
  };
  // 0x4f is the letter O, with which "OggS" begins, so every byte of that damage could start a
  // page. There is more of it than the reader looks at from the end; otherwise it would find the
  // header page and report no sound, as for headers alone. A position of 2^60 at 44100 Hz is about
  // 2.6 × 10^19 µs, more than a signed 64-bit count can hold.
  const std::vector<Case> cases = {
      {"FLAC in Ogg",
       test::joined({test::oggPageBytes({.flags = 2, .packet = flac}), page(1000, 4)}),
       "not an Ogg Vorbis or Opus"},
      {"a damaged first page", test::joined({damagedStart, page(1000, 4)}), "first Ogg page"},
      {"a first page that does not begin a stream",
       test::joined(
           {test::oggPageBytes({.packet = test::vorbisIdentification(44100)}), page(1000, 4)}),
       "first Ogg page"},
      {"a rate of 0", test::joined({vorbisStart(0), page(1000, 4)}), "no rate"},
      {"headers alone", vorbisStart(), "no sound"},
      {"nothing but damage at the end", test::joined({vorbisStart(), Bytes(140'000, 0x4f)}),
       "no intact Ogg page"},
      {"an end beyond any real sound",
       test::joined({vorbisStart(), page(std::uint64_t{1} << 60, 4)}), "beyond"},
  };
  for (const Case& c : cases) {
    const SoundLength length = lengthOf(c.file);
    EXPECT_FALSE(length.duration) << c.what;
    EXPECT_NE(length.error.find(c.reason), std::string::npos) << c.what << ": " << length.error;
  }
}

TEST(CommittedSoundsTest, AreOneOggFileForEverySoundOfTheGame) {
  const SoundFiles files = findSoundFiles(BRISOLDE_SOUNDS_DIR);
  std::vector<std::string> names;
  for (const auto& [name, file] : files) {
    names.push_back(name);
    EXPECT_EQ(file.extension(), ".ogg") << name;
  }
  std::vector<std::string> expected;
  for (const test::CommittedSound& sound : test::kCommittedSounds)
    expected.push_back(sound.name);
  // Compares order as well as names, so the table of committed sounds must be sorted as the map
  // is. A file added to only one of them fails here.
  EXPECT_EQ(names, expected);
}

TEST(CommittedSoundsTest, LastAsLongAsTheGameRepeatsThem) {
  const std::filesystem::path folder = BRISOLDE_SOUNDS_DIR;
  for (const test::CommittedSound& sound : test::kCommittedSounds) {
    const SoundLength length = readSoundLength(folder / (std::string(sound.name) + ".ogg"));
    ASSERT_TRUE(length.duration) << sound.name << ": " << length.error;
    // Both bounds are inclusive.
    EXPECT_GE(*length.duration, sound.shortest) << sound.name;
    EXPECT_LE(*length.duration, sound.longest) << sound.name;
  }
}

}  // namespace
}  // namespace rt
