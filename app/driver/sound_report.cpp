/*
 * Reports the sound calls recorded, the slots still sounding and the global volume as JSON.
 * soundReport takes the events from the recording and lets eventOf write each with just the fields
 * its operation has; the slot names come from the callbacks in SoundSlots.
 */
#include "app/driver/sound_report.h"

#include <string>

#include "runtime/debug_log.h"
#include "runtime/sound/recording_sound.h"

namespace app {
namespace {

Json eventOf(const rt::SoundEvent& event, const SoundSlots& slots) {
  using Op = rt::SoundEvent::Op;
  // The time's count is divided by 1000 as a double, so the fraction stays: 1500 becomes 1.5.
  Json entry = {{"t", number(static_cast<double>(event.time.count()) / 1000)},
                {"op", rt::soundOpName(event.op)}};
  if (event.op == Op::Play) entry["asset"] = event.asset;
  if (event.op == Op::Play || event.op == Op::Stop || event.op == Op::Volume) {
    entry["channel"] = event.channel;
    std::string slot;
    if (slots.slotOf)
      rt::runGuarded("driver: naming a sound's slot", [&] { slot = slots.slotOf(event.channel); });
    // An unknown slot leaves the key out instead of giving an empty name.
    if (!slot.empty()) entry["slot"] = slot;
  }
  if (event.op == Op::Play) entry["repeat"] = event.repeat;
  // A Mixer event carries a volume but no channel.
  if (event.op == Op::Volume || event.op == Op::Mixer) entry["volume"] = number(event.volume);
  return entry;
}

}  // namespace

Json soundReport(rt::SoundOutput* sound, const SoundSlots& slots) {
  Json events = Json::array();
  if (auto* recording = dynamic_cast<rt::RecordingSound*>(sound)) {
    for (const rt::SoundEvent& event : recording->takeEvents())
      events.push_back(eventOf(event, slots));
  }
  Json playing = Json::array();
  if (slots.playing) {
    rt::runGuarded("driver: listing the slots that sound", [&] {
      for (const std::string& slot : slots.playing())
        playing.push_back(slot);
    });
  }
  return {{"events", std::move(events)},
          {"playing", std::move(playing)},
          {"mixer", sound ? number(sound->globalVolume()) : Json(nullptr)}};
}

}  // namespace app
