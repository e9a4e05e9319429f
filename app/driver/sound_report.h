#pragma once

#include "app/driver/json_values.h"
#include "app/driver/sound_slots.h"
#include "runtime/sound/sound_output.h"

namespace app {

// What `sounds` tells: "events", the calls the game made on the recording since the last report,
// each {t, op, ...} with its channel and, where known, its slot; "playing", the slots still
// sounding; "mixer", the global volume now. A sound output that does not record (the device's
// mixer) has no events; without one, the mixer is null.
Json soundReport(rt::SoundOutput* sound, const SoundSlots& slots);

}  // namespace app
