#!/usr/bin/env python3
"""Listens by proxy to the committed sounds: decodes each assets/sounds/*.ogg with sox and
prints its length, size, peak and loudness; for the loops, how sharply the wave bends across
the seam next to how it bends inside (a click is a bend far beyond any inside the sound).

    python3 tools/sounds/check_sounds.py

Exits non-zero if a sound is missing, peaks above -3 dBFS, or a loop bends more sharply at its
seam than anywhere inside.
"""

import math
import os
import struct
import subprocess
import sys

sys.dont_write_bytecode = True  # no __pycache__ left in the repository

from effects import EFFECTS
from make_sounds import FOLDER
from music import MUSIC

LOOPS = {name for name, _, loop in EFFECTS if loop} | {name for name, _ in MUSIC}


def decoded(path):
    raw = subprocess.run(["sox", "-V1", path, "-t", "raw", "-e", "floating-point", "-b", "32",
                          "-c", "1", "-"], check=True, capture_output=True).stdout
    rate = int(subprocess.run(["sox", "--i", "-r", path], check=True, capture_output=True,
                              text=True).stdout)
    return rate, struct.unpack(f"<{len(raw) // 4}f", raw)


def dbfs(level):
    return 20 * math.log10(level) if level > 0 else -math.inf


def main():
    names = [name for name, _, _ in EFFECTS] + [name for name, _ in MUSIC]
    faults = []
    print(f"{'sound':<11} {'seconds':>8} {'bytes':>6} {'peak dB':>8} {'rms dB':>7}  seam")
    for name in names:
        path = os.path.join(FOLDER, name + ".ogg")
        if not os.path.exists(path):
            faults.append(f"{name}.ogg is missing")
            continue
        rate, samples = decoded(path)
        top = max(abs(s) for s in samples)
        rms = math.sqrt(sum(s * s for s in samples) / len(samples))
        seam = ""
        if name in LOOPS:
            inside = max(abs(a - 2 * b + c) for a, b, c in zip(samples, samples[1:], samples[2:]))
            around = samples[-2:] + samples[:2]
            across = max(abs(a - 2 * b + c) for a, b, c in zip(around, around[1:], around[2:]))
            seam = f"bend {across:.4f} (inside at most {inside:.4f})"
            if across > inside:
                faults.append(f"{name} clicks at its seam")
        if dbfs(top) > -3:
            faults.append(f"{name} peaks at {dbfs(top):.1f} dBFS")
        print(f"{name:<11} {len(samples) / rate:>8.3f} {os.path.getsize(path):>6} "
              f"{dbfs(top):>8.1f} {dbfs(rms):>7.1f}  {seam}")
    for fault in faults:
        print("fault:", fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
