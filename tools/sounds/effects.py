"""The game's sound effects, each a function of a seeded random source that returns its samples.

All are soft and rounded for children of 3 to 6: no square waves, no sharp edges, nothing above
the gentle top of a bell. The loops played many times in a row are exactly periodic: their
noise is filtered round the loop and every sway turns a whole number of times in it.
"""

import math

from instruments import BELL, MARIMBA, MUSIC_BOX, WOOD, struck
from synth import (RATE, TAU, add, bandpass, envelope, frames, glide, highpass, lowpass,
                   multiplied, noise, oscillator, pitch, scaled, shaped, silence)


def btn(rng):
    """Hover: a 45 ms soft blip, a little sine that slips down a tone."""
    tone = oscillator(glide(1250, 1050, 0.045), 0.045, partials=((1, 1.0), (2, 0.1)))
    return shaped(tone, attack=0.003, decay=0.012, release=0.01)


def btns(rng):
    """Press: a friendly 120 ms pop, a sine that bounces up from 420 to 900 Hz."""
    tone = oscillator(glide(420, 900, 0.12, curve=3), 0.12)
    return shaped(tone, attack=0.004, decay=0.035, release=0.03)


def correct(rng):
    """A right choice: two bright marimba notes rising a fourth, G5 then C6."""
    out = silence(0.7)
    add(out, struck(pitch(79), 0.3, MARIMBA), at=0.0, gain=0.8)
    add(out, struck(pitch(84), 0.58, MARIMBA), at=0.12)
    return out


def introsud(rng):
    """Welcome: a music-box chime up C, E, G and the C above, each left to ring."""
    out = silence(1.0)
    for k, note in enumerate((72, 76, 79, 84)):
        add(out, struck(pitch(note), 1.0 - 0.09 * k, MUSIC_BOX, release=0.2), at=0.09 * k,
            gain=0.7 + 0.1 * k)
    return out


def bubble(rng):
    """A speech bubble: a round "bloop", a quick upward swell like a bubble leaving the water."""
    out = silence(0.28)
    bloop = oscillator(glide(260, 820, 0.16, curve=2.5), 0.16)
    add(out, shaped(bloop, attack=0.01, decay=0.06, release=0.05))
    small = oscillator(glide(480, 1200, 0.09, curve=2.5), 0.09)
    add(out, shaped(small, attack=0.008, decay=0.03, release=0.03), at=0.17, gain=0.35)
    return out


def wrong(rng):
    """A kind "uh-oh": two round notes falling a minor third, E4 then C#4, the second sagging."""
    out = silence(0.62)
    uh = oscillator(pitch(64), 0.2, partials=((1, 1.0), (2, 0.25), (3, 0.06)))
    add(out, shaped(uh, attack=0.02, decay=0.3, release=0.06))
    low = pitch(61)
    oh = oscillator(glide(low, low * 0.96, 0.36), 0.36, partials=((1, 1.0), (2, 0.25), (3, 0.06)))
    add(out, shaped(oh, attack=0.025, decay=0.25, release=0.12), at=0.24)
    return out


def mix(rng):
    """Stirring: a 0.7 s whoosh whose band swirls round twice, like a spoon in a bowl."""
    seconds = 0.7
    count = frames(seconds)
    swirl = lambda i: 900 + 500 * math.sin(TAU * 2 * i / count - math.pi / 2)
    air = bandpass(noise(seconds, rng), swirl, q=2.5)
    return shaped(lowpass(air, 3000), attack=0.15, decay=0.6, release=0.25)


def winner(rng):
    """Success: a 1 s music-box sparkle up C6 E6 G6 C7 E7, then a soft shimmer of the top."""
    out = silence(1.05)
    for k, note in enumerate((84, 88, 91, 96, 100)):
        add(out, struck(pitch(note), 0.95 - 0.08 * k, MUSIC_BOX, release=0.15), at=0.08 * k,
            gain=0.55)
    for k, note in enumerate((96, 100, 103, 100)):
        add(out, struck(pitch(note), 0.3, BELL, release=0.1), at=0.45 + 0.1 * k, gain=0.18)
    return out


def panel2(rng):
    """A panel slides in: a 0.4 s soft swoosh, a band of air rising then settling."""
    seconds = 0.4
    count = frames(seconds)
    sweep = lambda i: 350 + 1100 * math.sin(math.pi * min(1.0, i / count)) ** 2
    air = bandpass(noise(seconds, rng), sweep, q=1.4)
    return shaped(lowpass(air, 2500), attack=0.12, decay=0.25, release=0.15)


def point(rng):
    """A point counted: a bright bell ding on E6."""
    return struck(pitch(88), 0.55, BELL, attack=0.002, release=0.15)


def cut(rng):
    """A star sparkles: a 0.5 s shimmer of little high bells, quick and falling away."""
    out = silence(0.55)
    notes = (96, 100, 103, 108, 103, 100, 105)
    for k, note in enumerate(notes):
        add(out, struck(pitch(note), 0.22, BELL, attack=0.002, release=0.08),
            at=0.035 * k + rng.uniform(0, 0.012), gain=1.0 - 0.1 * k)
    return out


def effect2(rng):
    """Magic: a 0.8 s twinkle climbing a pentatonic scale over two octaves."""
    out = silence(0.85)
    notes = (72, 74, 76, 79, 81, 84, 86, 88, 91, 93, 96)
    for k, note in enumerate(notes):
        add(out, struck(pitch(note), 0.32, MUSIC_BOX, release=0.1), at=0.045 * k,
            gain=0.5 + 0.04 * k)
    return out


def door(rng):
    """The oven door: a 0.3 s soft wooden clunk, a low knock and its little rattle."""
    out = silence(0.32)
    thump = oscillator(glide(150, 85, 0.12, curve=2), 0.25)
    add(out, shaped(thump, attack=0.003, decay=0.06, release=0.05))
    add(out, struck(420, 0.12, WOOD), gain=0.5)
    knock = lowpass(bandpass(noise(0.05, rng), 700, q=1.5), 1800)
    add(out, shaped(knock, attack=0.001, decay=0.012, release=0.01), gain=0.6)
    add(out, struck(380, 0.1, WOOD), at=0.07, gain=0.18)
    return out


def dreeupsud1(rng):
    """A button pops up: a springy 0.4 s "boing", a rising tone that wobbles as it settles."""
    seconds = 0.4
    count = frames(seconds)
    rise = glide(220, 620, 0.18, curve=2)
    wobble = lambda i: rise(i) * (1 + 0.06 * math.exp(-4 * i / count) * math.sin(TAU * 14 * i / RATE))
    tone = oscillator(wobble, seconds, partials=((1, 1.0), (2, 0.15)))
    return shaped(tone, attack=0.005, decay=0.14, release=0.08)


def teapour(rng):
    """Pouring, played 50 times in a row: a 1 s loop of a soft trickle with little gurgles.
    The trickle is filtered round the loop and the gurgles wrap, so it has no seam."""
    seconds = 1.0
    count = frames(seconds)
    flow = lambda i: 1 + 0.25 * math.sin(TAU * 3 * i / count)  # three swells a loop
    trickle = bandpass(noise(seconds, rng), 1100, q=1.2, circular=True)
    out = scaled(lowpass(multiplied(trickle, [flow(i) for i in range(count)]), 2500, circular=True),
                 0.5)
    for k in range(9):
        at = (k + rng.uniform(0.1, 0.9)) / 9
        length = rng.uniform(0.04, 0.07)
        start = rng.uniform(350, 600)
        glug = oscillator(glide(start, start * 1.9, length, curve=2), length)
        add(out, shaped(glug, attack=0.006, decay=0.02, release=0.015), at=at,
            gain=rng.uniform(0.35, 0.6), wrap=True)
    return out


def shower(rng):
    """Running water, played 100 times in a row: a 1 s loop of soft rushing noise, warm rather
    than hissy, gently breathing twice a loop."""
    seconds = 1.0
    count = frames(seconds)
    water = lowpass(highpass(noise(seconds, rng), 250, circular=True), 1800, circular=True)
    water = lowpass(water, 3500, circular=True)
    breath = [1 + 0.12 * math.sin(TAU * 2 * i / count) for i in range(count)]
    return multiplied(water, breath)


def scissor(rng):
    """Cutting paper: a 0.35 s snip-snip, two short rounded shears of air with a tiny click."""
    out = silence(0.36)
    for at, gain in ((0.02, 1.0), (0.19, 0.85)):
        shear = lowpass(bandpass(noise(0.07, rng), 3200, q=1.8), 5000)
        add(out, shaped(shear, attack=0.004, decay=0.018, release=0.02), at=at, gain=gain)
        add(out, struck(2300, 0.04, WOOD, attack=0.001, release=0.01), at=at + 0.035,
            gain=0.25 * gain)
    return out


def spray1(rng):
    """A spray: a 0.5 s soft hiss, breathed in and out, kept below the harsh top."""
    hiss = lowpass(highpass(noise(0.5, rng), 1800), 5500)
    return shaped(lowpass(hiss, 7000), attack=0.04, decay=0.5, release=0.2)


def timer1(rng):
    """The oven timer, played 1000 times: a 1 s loop of a soft wooden tick and a lower tock."""
    out = silence(1.0)
    for at, frequency in ((0.0, 1500), (0.5, 1150)):
        add(out, struck(frequency, 0.06, WOOD, attack=0.001, release=0.015), at=at, wrap=True)
        click = lowpass(bandpass(noise(0.02, rng), frequency * 1.5, q=2), 4000)
        add(out, shaped(click, attack=0.001, decay=0.004, release=0.006), at=at, gain=0.25,
            wrap=True)
    return out


def mixer(rng):
    """An electric mixer, played 100 times: a 1 s loop of a soft motor whirr. Its hum turns a
    whole number of times in the loop and its air is filtered round it, so it has no seam."""
    seconds = 1.0
    count = frames(seconds)
    hum = oscillator(160, seconds,
                     partials=((1, 1.0), (2, 0.5), (3, 0.3), (4, 0.15), (5, 0.08), (6, 0.05)))
    whir = bandpass(noise(seconds, rng), 640, q=3, circular=True)
    sway = [1 + 0.1 * math.sin(TAU * 4 * i / count) for i in range(count)]
    body = [0.7 * h + 0.6 * w for h, w in zip(hum, whir)]
    return multiplied(lowpass(body, 1500, circular=True), sway)


def beep(rng):
    """A machine's gentle beep, played 1000 times: one 0.16 s soft sine on A5, then quiet."""
    out = silence(1.0)
    tone = oscillator(pitch(81), 0.16, partials=((1, 1.0), (2, 0.05)))
    add(out, multiplied(tone, envelope(0.16, attack=0.02, release=0.06)), at=0.02)
    return out


# Every effect by asset name, with whether the game plays it many times in a row.
EFFECTS = (
    ("btn", btn, False),
    ("btns", btns, False),
    ("correct", correct, False),
    ("introsud", introsud, False),
    ("bubble", bubble, False),
    ("wrong", wrong, False),
    ("mix", mix, False),
    ("winner", winner, False),
    ("panel2", panel2, False),
    ("point", point, False),
    ("cut", cut, False),
    ("effect2", effect2, False),
    ("door", door, False),
    ("dreeupsud1", dreeupsud1, False),
    ("teapour", teapour, True),
    ("shower", shower, True),
    ("scissor", scissor, False),
    ("spray1", spray1, False),
    ("timer1", timer1, True),
    ("mixer", mixer, True),
    ("beep", beep, True),
)
