#!/usr/bin/env python3
"""Writes the sample scene's sounds into assets/sounds/:

  btns.wav  the tap: a soft 120 ms "pop", a sine sweeping up with a quick fade
  bg1.wav   the music: a gentle 4-second tune of soft notes that loops without a seam

Both are 22050 Hz mono 16-bit and come out byte for byte the same on every run.
Run it from anywhere: python3 tools/sounds/make_sample_sounds.py
"""

import math
import os
import struct
import wave

RATE = 22050
FOLDER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "sounds")


def write_wav(name, samples):
    """Writes samples in -1..1 as 16-bit mono."""
    path = os.path.normpath(os.path.join(FOLDER, name))
    frames = b"".join(
        struct.pack("<h", int(round(max(-1.0, min(1.0, s)) * 32767))) for s in samples)
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)
    print(f"{path}: {len(samples)} frames, {len(samples) / RATE:.3f} s")


def pop():
    """A bubble-like pop: 420 Hz gliding up to 900 Hz, a 4 ms rise and a fast fall to silence.
    Quiet (peak a quarter of full scale) so that a child tapping fast never gets a loud rattle."""
    frames = int(RATE * 0.120)  # 2646 frames: exactly 120 ms
    peak = 0.25
    samples = []
    phase = 0.0
    for i in range(frames):
        t = i / frames
        frequency = 420 + (900 - 420) * (1 - (1 - t) ** 3)  # fast rise, settling at the top
        phase += 2 * math.pi * frequency / RATE
        attack = min(1.0, i / (RATE * 0.004))
        decay = (1 - t) ** 2 * math.exp(-4 * t)  # reaches exactly zero on the last frame
        samples.append(peak * attack * decay * math.sin(phase))
    return samples


def tune():
    """Eight soft notes of a C major pentatonic line, half a second each. Every note fades to
    silence inside its own half second, so the end meets the start without a click."""
    notes = [523.25, 659.25, 783.99, 659.25, 587.33, 698.46, 783.99, 523.25]  # C E G E D F G C
    note_frames = RATE // 2
    peak = 0.18
    samples = []
    for frequency in notes:
        for i in range(note_frames):
            t = i / RATE
            attack = min(1.0, t / 0.02)
            release = 1 - i / note_frames  # falls to zero at the end of the slot
            envelope = attack * math.exp(-3 * t) * release
            # A touch of the octave above makes it sound like a soft music box, not a test tone.
            tone = math.sin(2 * math.pi * frequency * t) + 0.25 * math.sin(4 * math.pi * frequency * t)
            samples.append(peak * envelope * tone / 1.25)
    return samples  # 88200 frames: exactly 4 s


def main():
    os.makedirs(FOLDER, exist_ok=True)
    write_wav("btns.wav", pop())
    write_wav("bg1.wav", tune())


if __name__ == "__main__":
    main()
