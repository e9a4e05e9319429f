#include "runtime/sound/mixer_sound.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <alsa/asoundlib.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/debug_log.h"
#include "runtime/sound/once_log.h"
#include "runtime/sound/sound_files.h"

namespace rt {

namespace {

constexpr int kFirstChannels = 32;
constexpr int kMostChannels = 256;  // past this a runaway loop of plays is refused, not mixed

struct ChunkFree {
  void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};
using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkFree>;

std::string sdlError() {
  return SDL_GetError();
}

// alsa-lib writes every step that failed while it looked for a device on standard error, before
// SDL reports the failure to us; we log that in one line of our own instead. SDL loads the same
// alsa-lib, so the handler set here is the one it meets.
void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

// Which of our channels plays on which mixer channel is known on the game's thread alone: a
// mixer channel is only ever restarted by start(), which hands it to a new channel, so a
// channel sounds while it still owns its mixer channel and Mix_Playing says that one plays.
// The audio thread is given no callback (no Mix_ChannelFinished), so it touches none of this.
struct MixerSound::Impl {
  bool open = false;
  std::map<std::string, ChunkPtr, std::less<>> assets;  // null chunks when no device is open
  struct Slot {
    Channel owner = 0;
    double volume = 1;  // the owner's own volume
  };
  std::vector<Slot> slots;  // by mixer channel
  std::unordered_map<Channel, int> mixerChannels;
  Channel lastChannel = 0;
  double globalVolume = 1;
  OnceLog problems;

  bool openDevice();
  void closeDevice();
  void load(const SoundFiles& files);
  int freeMixerChannel();
  void applyVolume(int mixerChannel) const;
  int mixerChannelOf(Channel channel) const;
};

bool MixerSound::Impl::openDevice() {
  snd_lib_error_set_handler(ignoreAlsaError);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    debugLog("[runtime] sound: no audio device (" + sdlError() + "); the game plays silently");
    return false;
  }
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  if (Mix_QuerySpec(&frequency, &format, &channels) != 0) {
    debugLog("[runtime] sound: the mixer is already open elsewhere; this output plays silently");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
    debugLog("[runtime] sound: no Ogg decoder (" + sdlError() + "); only WAV files play");
  // 1024 frames is about 23 ms at 44100 Hz: a tap is heard at once, yet the device keeps up.
  if (Mix_OpenAudioDevice(44100, MIX_DEFAULT_FORMAT, 2, 1024, nullptr,
                          SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) !=
      0) {
    debugLog("[runtime] sound: cannot open the audio device (" + sdlError() +
             "); the game plays silently");
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  slots.resize(static_cast<std::size_t>(Mix_AllocateChannels(kFirstChannels)));
  return true;
}

void MixerSound::Impl::closeDevice() {
  Mix_HaltChannel(-1);
  assets.clear();  // chunks are freed while the mixer is still open
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerSound::Impl::load(const SoundFiles& files) {
  for (const auto& [name, file] : files) {
    if (!open) {
      assets.emplace(name, nullptr);
      continue;
    }
    ChunkPtr chunk(Mix_LoadWAV(file.string().c_str()));
    if (!chunk)
      debugLog("[runtime] sound: cannot load " + name + ": " + sdlError());
    else if (chunk->alen == 0)
      debugLog("[runtime] sound: cannot load " + name + ": no sound in it");
    else
      assets.emplace(name, std::move(chunk));
  }
}

int MixerSound::Impl::freeMixerChannel() {
  for (int tries = 0; tries < 2; ++tries) {
    const int count = static_cast<int>(slots.size());
    for (int channel = 0; channel < count; ++channel)
      if (Mix_Playing(channel) == 0) return channel;
    if (count >= kMostChannels) return -1;
    // Growing keeps every playing channel; only shrinking would stop some.
    slots.resize(
        static_cast<std::size_t>(Mix_AllocateChannels(std::min(count * 2, kMostChannels))));
  }
  return -1;
}

void MixerSound::Impl::applyVolume(int mixerChannel) const {
  const double volume = slots[static_cast<std::size_t>(mixerChannel)].volume * globalVolume;
  Mix_Volume(mixerChannel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
}

int MixerSound::Impl::mixerChannelOf(Channel channel) const {
  const auto found = mixerChannels.find(channel);
  if (found == mixerChannels.end() || Mix_Playing(found->second) == 0) return -1;
  return found->second;
}

MixerSound::MixerSound(const std::filesystem::path& folder) : impl_(std::make_unique<Impl>()) {
  const SoundFiles files = findSoundFiles(folder);
  impl_->open = impl_->openDevice();
  impl_->load(files);
}

MixerSound::~MixerSound() {
  if (impl_->open) impl_->closeDevice();
}

SoundOutput::Channel MixerSound::start(std::string_view asset, int repeatCount) {
  const auto found = impl_->assets.find(asset);
  if (found == impl_->assets.end()) {
    impl_->problems.log("[runtime] sound: no asset " + std::string(asset));
    return 0;
  }
  if (!impl_->open) return 0;
  const int mixerChannel = impl_->freeMixerChannel();
  if (mixerChannel < 0) {
    impl_->problems.log("[runtime] sound: all " + std::to_string(kMostChannels) +
                        " channels are busy; sounds are left out until one ends");
    return 0;
  }
  // The volume is set before the sound starts, so not one sample is heard too loud.
  Impl::Slot& slot = impl_->slots[static_cast<std::size_t>(mixerChannel)];
  impl_->mixerChannels.erase(slot.owner);
  slot = {};
  impl_->applyVolume(mixerChannel);
  if (Mix_PlayChannel(mixerChannel, found->second.get(), repeatCount - 1) < 0) {
    debugLog("[runtime] sound: cannot play " + std::string(asset) + ": " + sdlError());
    return 0;
  }
  slot.owner = ++impl_->lastChannel;
  impl_->mixerChannels.emplace(slot.owner, mixerChannel);
  return slot.owner;
}

void MixerSound::stop(Channel channel) {
  if (const int mixerChannel = impl_->mixerChannelOf(channel); mixerChannel >= 0)
    Mix_HaltChannel(mixerChannel);
}

void MixerSound::stopAll() {
  if (impl_->open) Mix_HaltChannel(-1);
  impl_->mixerChannels.clear();
  for (Impl::Slot& slot : impl_->slots)
    slot.owner = 0;
}

void MixerSound::changeVolume(Channel channel, double volume) {
  if (const int mixerChannel = impl_->mixerChannelOf(channel); mixerChannel >= 0) {
    impl_->slots[static_cast<std::size_t>(mixerChannel)].volume = volume;
    impl_->applyVolume(mixerChannel);
  }
}

void MixerSound::changeGlobalVolume(double volume) {
  impl_->globalVolume = volume;
  // A mixer channel that is over gets its volume again when it is next started.
  for (const auto& [channel, mixerChannel] : impl_->mixerChannels)
    impl_->applyVolume(mixerChannel);
}

double MixerSound::globalVolume() const {
  return impl_->globalVolume;
}

bool MixerSound::isSounding(Channel channel) const {
  return impl_->mixerChannelOf(channel) >= 0;
}

bool MixerSound::hasAsset(std::string_view name) const {
  return impl_->assets.contains(name);
}

bool MixerSound::isOpen() const {
  return impl_->open;
}

int MixerSound::mixerChannel(Channel channel) const {
  return impl_->mixerChannelOf(channel);
}

}  // namespace rt
