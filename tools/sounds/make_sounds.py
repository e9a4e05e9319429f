#!/usr/bin/env python3
"""Makes every sound of Brisolde into assets/sounds/ as Ogg Vorbis, 22050 Hz mono.

    python3 tools/sounds/make_sounds.py            all 21 effects and the 2 music loops
    python3 tools/sounds/make_sounds.py btn bg1    only those
    python3 tools/sounds/make_sounds.py --wav DIR  also keeps the 16-bit WAVs in DIR, to listen

Needs python3 and sox with its Ogg Vorbis format (Debian: sox, libsox-fmt-all). Each sound is
synthesised from a fixed seed, levelled to one peak (effects -6 dBFS, music -9 dBFS) and encoded
by sox in its repeatable mode, so every run writes the same bytes. The WAVs the Ogg files replace
are removed: the game would log both as one asset. What each sound is: tools/sounds/README.md.
"""

import argparse
import math
import os
import random
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import wave
import zlib

sys.dont_write_bytecode = True  # no __pycache__ left in the repository

from effects import EFFECTS
from music import MUSIC
from synth import RATE, decibels, peak, scaled

FOLDER = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                       "assets", "sounds"))
EFFECT_PEAK = -6.0  # dBFS
MUSIC_PEAK = -9.0  # dBFS: under the effects it accompanies
LEVEL_SLACK = 0.25  # dB the decoded peak may miss its level by
LEVEL_TRIES = 4
QUALITY = "3"  # Vorbis quality: clean for soft sounds, a few KB a second at this rate


def write_wav(path, samples):
    frames = b"".join(
        struct.pack("<h", int(round(max(-1.0, min(1.0, s)) * 32767))) for s in samples)
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)


def encode(wav, ogg):
    """-R: sox's repeatable mode, a fixed Ogg stream serial and so the same bytes every run."""
    subprocess.run(["sox", "-R", "-V1", wav, "--comment", "Brisolde", "-C", QUALITY, ogg],
                   check=True)


def decoded_peak(ogg):
    """The peak sox hears in the Ogg file: Vorbis moves a noisy sound's peak by a decibel or two."""
    report = subprocess.run(["sox", "-V1", ogg, "-n", "stat"], check=True, capture_output=True,
                            text=True).stderr
    amplitudes = re.findall(r"(?:Maximum|Minimum) amplitude:\s*(-?[0-9.]+)", report)
    return max(abs(float(a)) for a in amplitudes)


def levelled(samples, level):
    top = peak(samples)
    if top == 0:
        raise ValueError("the sound is silent")
    return [s * decibels(level) / top for s in samples]


def main():
    parser = argparse.ArgumentParser(description="Makes Brisolde's sounds into assets/sounds/.")
    parser.add_argument("names", nargs="*", help="only these sounds (default: all)")
    parser.add_argument("--wav", metavar="DIR", help="also keep the WAVs in DIR")
    args = parser.parse_args()

    makers = [(name, make, EFFECT_PEAK) for name, make, _ in EFFECTS]
    makers += [(name, lambda _rng, make=make: make(), MUSIC_PEAK) for name, make in MUSIC]
    known = {name for name, _, _ in makers}
    unknown = [name for name in args.names if name not in known]
    if unknown:
        parser.error(f"no sound named {', '.join(unknown)}; the sounds: {', '.join(sorted(known))}")
    if shutil.which("sox") is None:
        sys.exit("make_sounds: sox is missing (Debian: apt-get install sox libsox-fmt-all)")

    os.makedirs(FOLDER, exist_ok=True)
    if args.wav:
        os.makedirs(args.wav, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        for name, make, level in makers:
            if args.names and name not in args.names:
                continue
            rng = random.Random(zlib.crc32(name.encode()))  # its own seed: one sound never moves another
            samples = levelled(make(rng), level)
            wav = os.path.join(args.wav or work, name + ".wav")
            ogg = os.path.join(FOLDER, name + ".ogg")
            write_wav(wav, samples)
            encode(wav, ogg)
            for _ in range(LEVEL_TRIES):  # aimed again until the Ogg file itself peaks there
                miss = 20 * math.log10(decoded_peak(ogg) / decibels(level))
                if abs(miss) <= LEVEL_SLACK:
                    break
                samples = scaled(samples, decibels(-miss))
                write_wav(wav, samples)
                encode(wav, ogg)
            for stale in (name + ".wav", name + ".WAV"):
                if os.path.exists(os.path.join(FOLDER, stale)):
                    os.remove(os.path.join(FOLDER, stale))
            print(f"{name}.ogg: {len(samples) / RATE:.3f} s, {os.path.getsize(ogg)} bytes")


if __name__ == "__main__":
    main()
