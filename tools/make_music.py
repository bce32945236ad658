#!/usr/bin/env python3
"""Writes the game's two music loops (assets/music/menu.wav, assets/music/game.wav) and the
button click (assets/ui/click.wav): 22 kHz mono 16-bit, each loop four seconds that end where
they begin, so they repeat without a seam. Standard library only; run it again after changing
it and commit what it writes."""
import math
import os
import struct
import wave

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
RATE = 22050
LOOP_SECONDS = 4.0


def note(n):
    """Frequency of a note, in semitones from A4."""
    return 440.0 * 2 ** (n / 12.0)


def write_wav(path, samples):
    data = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 26000)) for s in samples)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data)


def pluck(t, length, f, bright=2.0):
    """A soft plucked tone t seconds into a note of `length` seconds."""
    if t < 0 or t >= length:
        return 0.0
    env = min(1.0, t * 200.0) * math.exp(-t * 5.0) * min(1.0, (length - t) * 60.0)
    x = 2 * math.pi * f * t
    return env * (math.sin(x) + 0.3 / bright * math.sin(2 * x) + 0.1 * math.sin(3 * x))


def sequence(steps, step_seconds, voices):
    """voices: (note list per step or None, volume, tone length in steps)."""
    n = int(RATE * LOOP_SECONDS)
    out = [0.0] * n
    for notes, volume, hold in voices:
        for k, semis in enumerate(notes):
            if semis is None:
                continue
            start = k * step_seconds
            length = hold * step_seconds
            f = note(semis)
            first = int(start * RATE)
            for i in range(first, min(n, first + int(length * RATE))):
                out[i] += volume * pluck(i / RATE - start, length, f)
    return out


def menu_loop():
    # Slow: eight quarter notes at 120 bpm, an arpeggio over a held bass.
    arp = [-9, -5, -2, 3, -7, -3, 0, 5]  # C, E, G, C / D, F#, A, D in a calm swing
    bass = [-33, None, None, None, -31, None, None, None]
    return sequence(8, LOOP_SECONDS / 8, [(arp, 0.35, 1.6), (bass, 0.45, 4)])


def game_loop():
    # Busier: sixteen eighth notes, a running bass and a short hook.
    bass = [-33, -21, -33, -21, -31, -19, -31, -19, -28, -16, -28, -16, -26, -14, -26, -14]
    hook = [3, None, 5, 7, None, 7, 5, None, 3, None, 0, 2, None, 3, None, None]
    return sequence(16, LOOP_SECONDS / 16, [(bass, 0.4, 0.9), (hook, 0.3, 1.5)])


def click():
    n = int(RATE * 0.05)
    return [math.exp(-i / RATE * 120.0) * math.sin(2 * math.pi * 1800 * i / RATE) * 0.8 for i in range(n)]


def main():
    write_wav(os.path.join(ROOT, "music", "menu.wav"), menu_loop())
    write_wav(os.path.join(ROOT, "music", "game.wav"), game_loop())
    write_wav(os.path.join(ROOT, "ui", "click.wav"), click())


if __name__ == "__main__":
    main()
