"""The two music loops, written out note by note.

Both last whole bars at a tempo whose beat is a whole number of frames, and every note is mixed
round the loop: the last notes ring on into the first ones, so the loop has no seam and needs no
fade at its ends (notes fade only inside themselves).
"""

from instruments import MARIMBA, MUSIC_BOX, bass, blown, struck
from synth import RATE, add, pitch

# Note names to MIDI numbers, octave 4 holding middle C.
_STEPS = {"C": 0, "C#": 1, "Db": 1, "D": 2, "Eb": 3, "E": 4, "F": 5, "F#": 6, "G": 7, "Ab": 8,
          "A": 9, "Bb": 10, "B": 11}


def midi(name):
    return 12 * (int(name[-1]) + 1) + _STEPS[name[:-1]]


def _render(beats, beat_seconds, voices):
    """Mixes each voice's (note, beats long) line, one after the other, round a loop of `beats`.
    A voice is (line, instrument(frequency, seconds), ring in beats, gain); ring lets a struck
    note sound on past its written length, as a music box does."""
    out = [0.0] * int(round(beats * beat_seconds * RATE))
    for line, play, ring, gain in voices:
        at = 0.0
        for notes, length in line:
            for name in notes.split():
                if name != "-":
                    seconds = (length + ring) * beat_seconds
                    add(out, play(pitch(midi(name)), seconds), at=at * beat_seconds, gain=gain,
                        wrap=True)
            at += length
        assert abs(at - beats) < 1e-9, f"a voice lasts {at} beats, not {beats}"
    return out


def bg1():
    """Title, map and final screen: a cheerful music-box waltz in C, 8 bars of 3/4 at 120 beats
    a minute (12 s), over a soft bass on each bar's first beat and marimba chords after it."""
    melody = [
        ("E5", 1), ("D5", 0.5), ("E5", 0.5), ("G5", 1),  # C
        ("A5", 2), ("E5", 1),  # Am
        ("F5", 1), ("A5", 1), ("C6", 1),  # F
        ("B5", 1), ("A5", 0.5), ("G5", 0.5), ("D5", 1),  # G
        ("E5", 1), ("G5", 1), ("C6", 1),  # C
        ("A5", 1), ("G5", 0.5), ("F5", 0.5), ("A5", 1),  # F
        ("G5", 1), ("F5", 1), ("D5", 1),  # G
        ("C5", 3),  # C
    ]
    roots = ("C3", "A2", "F2", "G2", "C3", "F2", "G2", "C3")
    chords = ("E4 G4", "C4 E4", "A3 C4", "B3 D4", "E4 G4", "A3 C4", "B3 D4", "E4 G4")
    low = [(root, 3) for root in roots]
    comp = [step for chord in chords for step in (("-", 1), (chord, 1), (chord, 1))]
    box = lambda f, s: struck(f, s, MUSIC_BOX, release=0.15)
    mallet = lambda f, s: struck(f, s, MARIMBA, release=0.1)
    return _render(24, 0.5, [
        (melody, box, 1.0, 1.0),
        (low, bass, 0.0, 0.8),
        (comp, mallet, 0.0, 0.22),
    ])


def bg2():
    """Under the levels: a calm tune in F, 8 bars of 4/4 at 100 beats a minute (19.2 s), a slow
    ocarina line over a steady marimba ripple of eighths and a bass on every half bar."""
    melody = [
        ("C5", 2), ("A4", 1), ("C5", 1),  # F
        ("D5", 3), ("A4", 1),  # Dm
        ("Bb4", 2), ("D5", 1), ("F5", 1),  # Bb
        ("E5", 4),  # C
        ("F5", 2), ("E5", 1), ("C5", 1),  # F
        ("D5", 2), ("A4", 2),  # Dm
        ("Bb4", 1), ("A4", 1), ("G4", 1), ("Bb4", 1),  # Gm
        ("A4", 3), ("G4", 1),  # C
    ]
    ripples = (
        ("F3", "C4", "F4", "A4"), ("D3", "A3", "D4", "F4"), ("Bb2", "F3", "Bb3", "D4"),
        ("C3", "G3", "C4", "E4"), ("F3", "C4", "F4", "A4"), ("D3", "A3", "D4", "F4"),
        ("G2", "D3", "G3", "Bb3"), ("C3", "G3", "C4", "E4"),
    )
    ripple = [(note, 0.5) for r, f, o, t in ripples for note in (r, f, o, t, f, o, t, o)]
    roots = ("F2", "D2", "Bb1", "C2", "F2", "D2", "G2", "C2")
    low = [(root, 2) for root in roots for _ in range(2)]
    mallet = lambda f, s: struck(f, s, MARIMBA, release=0.1)
    return _render(32, 0.6, [
        (melody, blown, 0.0, 0.75),
        (ripple, mallet, 0.5, 0.4),
        (low, bass, 0.0, 0.6),
    ])


MUSIC = (("bg1", bg1), ("bg2", bg2))
