"""The few soft voices the sounds are played on: struck bars and bells that fade on their own,
a round blown tone and a warm bass. Each note ends at silence inside its own length."""

import math

from synth import RATE, TAU, envelope, frames, multiplied, oscillator

# Struck voices: (multiple of the pitch, loudness, seconds to fall to a third).
MARIMBA = ((1.0, 1.0, 0.45), (3.93, 0.18, 0.07), (9.2, 0.04, 0.02))
MUSIC_BOX = ((1.0, 1.0, 0.6), (2.0, 0.22, 0.25), (3.0, 0.08, 0.1), (5.4, 0.04, 0.04))
BELL = ((1.0, 1.0, 0.5), (2.0, 0.35, 0.3), (3.01, 0.12, 0.15), (4.2, 0.05, 0.08))
WOOD = ((1.0, 1.0, 0.035), (2.3, 0.4, 0.02), (4.1, 0.15, 0.01))


def struck(frequency, seconds, modes, attack=0.003, release=0.05):
    """A mallet on a bar: every mode rings at its own multiple and dies away at its own pace;
    modes above what the sample rate holds are left out rather than folded back as whistles."""
    count = frames(seconds)
    modes = [m for m in modes if frequency * m[0] < RATE * 0.45]
    total = sum(amp for _, amp, _ in modes)
    attack_frames = max(1, frames(attack))
    release_frames = max(1, frames(release))
    out = []
    for i in range(count):
        t = i / RATE
        s = sum(amp * math.exp(-t / fall) * math.sin(TAU * frequency * ratio * t)
                for ratio, amp, fall in modes)
        level = 1.0
        if i < attack_frames:
            level = 0.5 - 0.5 * math.cos(math.pi * i / attack_frames)
        left = count - 1 - i
        if left < release_frames:
            level *= 0.5 - 0.5 * math.cos(math.pi * left / release_frames)
        out.append(level * s / total)
    return out


def blown(frequency, seconds, attack=0.06, release=0.12):
    """A round ocarina-like tone with a slow breath in and out, a slight sway in pitch."""
    sway = lambda i: frequency * (1 + 0.003 * math.sin(TAU * 5.0 * i / RATE))
    tone = oscillator(sway, seconds, partials=((1, 1.0), (2, 0.12), (3, 0.05)))
    return multiplied(tone, envelope(seconds, attack=attack, decay=1.6, release=release))


def bass(frequency, seconds):
    """A soft plucked bass; its second and third harmonics keep it audible on small speakers."""
    tone = oscillator(frequency, seconds, partials=((1, 1.0), (2, 0.35), (3, 0.12)))
    return multiplied(tone, envelope(seconds, attack=0.012, decay=0.5, release=0.08))
