"""The building blocks every Brisolde sound is made of: plain lists of samples in -1..1 at RATE.

Nothing here knows a sound of the game; effects.py and music.py put the blocks together.
"""

import math

RATE = 22050
TAU = 2 * math.pi


def frames(seconds):
    return int(round(seconds * RATE))


def silence(seconds):
    return [0.0] * frames(seconds)


def add(into, sound, at=0.0, gain=1.0, wrap=False):
    """Mixes `sound` into `into` from `at` seconds. With `wrap`, what runs past the end comes in
    again at the start: a loop's last note rings on into its first, with no seam."""
    start = frames(at)
    size = len(into)
    for i, sample in enumerate(sound):
        j = start + i
        if wrap:
            j %= size
        elif j >= size:
            break
        into[j] += gain * sample
    return into


def scaled(sound, gain):
    return [gain * s for s in sound]


def multiplied(a, b):
    return [x * y for x, y in zip(a, b)]


def peak(sound):
    return max((abs(s) for s in sound), default=0.0)


def decibels(level):
    return 10 ** (level / 20)


def glide(start, end, seconds, curve=1.0):
    """A frequency that moves from `start` to `end` Hz; curve > 1 gets there early."""
    count = max(1, frames(seconds))
    return lambda i: start + (end - start) * (1 - (1 - min(1.0, i / count)) ** curve)


def oscillator(frequency, seconds, partials=((1, 1.0),), phase=0.0):
    """A tone of `partials` (multiple of the frequency, amplitude); `frequency` is a number or a
    function of the frame. Phase is accumulated, so a gliding tone never jumps."""
    count = frames(seconds)
    at = frequency if callable(frequency) else (lambda i: frequency)
    out = []
    for i in range(count):
        out.append(sum(amp * math.sin(mult * phase) for mult, amp in partials))
        phase += TAU * at(i) / RATE
    total = sum(abs(amp) for _, amp in partials)
    return [s / total for s in out]


def envelope(seconds, attack=0.005, decay=None, release=0.02, hold=None):
    """A soft shape: a raised-cosine attack, then an exponential fall of time constant `decay`
    (or a flat hold), ending in a raised-cosine release that reaches exactly zero at the end."""
    count = frames(seconds)
    attack_frames = max(1, frames(attack))
    release_frames = max(1, frames(release))
    out = []
    for i in range(count):
        t = i / RATE
        level = 1.0
        if i < attack_frames:
            level *= 0.5 - 0.5 * math.cos(math.pi * i / attack_frames)
        if decay is not None:
            level *= math.exp(-max(0.0, t - attack) / decay)
        if hold is not None and t > hold:
            level = 0.0
        left = count - 1 - i
        if left < release_frames:
            level *= 0.5 - 0.5 * math.cos(math.pi * left / release_frames)
        out.append(level)
    return out


def shaped(sound, **shape):
    return multiplied(sound, envelope(len(sound) / RATE, **shape))


def noise(seconds, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(frames(seconds))]


def lowpass(sound, cutoff, circular=False):
    """One pole: a gentle slope that takes the edge off without ringing. `cutoff` is in Hz or a
    function of the frame. Circular runs it twice round a loop so its end meets its start."""
    return _filtered(sound, circular, lambda: _OnePole(cutoff, high=False))


def highpass(sound, cutoff, circular=False):
    return _filtered(sound, circular, lambda: _OnePole(cutoff, high=True))


def bandpass(sound, centre, q=2.0, circular=False):
    """A resonant band (RBJ biquad) round `centre` Hz, a number or a function of the frame."""
    return _filtered(sound, circular, lambda: _Band(centre, q))


def _filtered(sound, circular, make):
    band = make()
    if circular:  # the first round only warms the filter up with the loop's own end
        for i, s in enumerate(sound):
            band.step(i, s)
    return [band.step(i, s) for i, s in enumerate(sound)]


class _OnePole:
    def __init__(self, cutoff, high):
        self.cutoff = cutoff if callable(cutoff) else (lambda i: cutoff)
        self.high = high
        self.state = 0.0

    def step(self, i, s):
        k = 1 - math.exp(-TAU * self.cutoff(i) / RATE)
        self.state += k * (s - self.state)
        return s - self.state if self.high else self.state


class _Band:
    def __init__(self, centre, q):
        self.centre = centre if callable(centre) else (lambda i: centre)
        self.q = q
        self.x1 = self.x2 = self.y1 = self.y2 = 0.0

    def step(self, i, s):
        w = TAU * min(self.centre(i), RATE * 0.45) / RATE
        alpha = math.sin(w) / (2 * self.q)
        a0 = 1 + alpha
        b0, b2 = alpha / a0, -alpha / a0
        a1, a2 = -2 * math.cos(w) / a0, (1 - alpha) / a0
        y = b0 * s + b2 * self.x2 - a1 * self.y1 - a2 * self.y2
        self.x2, self.x1 = self.x1, s
        self.y2, self.y1 = self.y1, y
        return y


def pitch(midi):
    """The frequency of a MIDI note: 60 is middle C, 69 the A of 440 Hz."""
    return 440.0 * 2 ** ((midi - 69) / 12)
