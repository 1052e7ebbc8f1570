#!/usr/bin/env python3
"""Writes the game's sound clips as small WAV files (16-bit mono PCM), synthesised from tones and noise.

The game has no recorded sounds: every clip name it loads is made here. The build runs this into the
content folder, so no sound file is kept in the repository.

Usage: make-sounds.py OUTPUT_FOLDER    (writes OUTPUT_FOLDER/Sounds/<Name>.wav)
"""
import math
import os
import random
import struct
import sys
import wave

RATE = 22050


def note(n):
    """Frequency of a MIDI note number."""
    return 440.0 * 2 ** ((n - 69) / 12)


def env(t, length, attack=0.01, release=0.05):
    if t < attack:
        return t / attack
    if t > length - release:
        return max(0.0, (length - t) / release)
    return 1.0


def render(length, voice):
    return [voice(i / RATE) for i in range(int(length * RATE))]


def music(bpm, roots, lead, bass_gain=0.35, lead_gain=0.22, seed=1):
    """A loop of bars over a root progression, exactly four bars long so it repeats without a seam."""
    beat = 60.0 / bpm
    bar = 4 * beat
    length = bar * len(roots)
    rnd = random.Random(seed)
    hats = [rnd.uniform(-1, 1) for _ in range(int(0.03 * RATE))]

    def voice(t):
        b = int(t / bar) % len(roots)
        root = roots[b]
        tb = t % beat
        step = int(t / (beat / 2)) % len(lead)
        ts = t % (beat / 2)
        bass = math.sin(2 * math.pi * note(root - 12) * t) * env(tb, beat, 0.005, 0.2)
        mel = lead[step]
        tone = 0.0
        if mel is not None:
            f = note(root + mel)
            tone = (1 if math.sin(2 * math.pi * f * t) > 0 else -1) * env(ts, beat / 2, 0.005, 0.08) * 0.6
        k = int(tb * RATE)
        hat = hats[k] * 0.5 if k < len(hats) else 0.0
        return bass * bass_gain + tone * lead_gain + hat * 0.15

    return render(length, voice)


def sweep(length, f0, f1, gain=0.6, shape="sine"):
    def voice(t):
        f = f0 + (f1 - f0) * t / length
        phase = 2 * math.pi * f * t
        s = math.sin(phase) if shape == "sine" else (1 if math.sin(phase) > 0 else -1)
        return s * env(t, length) * gain

    return render(length, voice)


def noise(length, gain=0.8, decay=6.0, seed=2, lowpass=0.2):
    rnd = random.Random(seed)
    last = [0.0]

    def voice(t):
        last[0] += (rnd.uniform(-1, 1) - last[0]) * lowpass
        return last[0] * gain * math.exp(-decay * t) * env(t, length, 0.002, 0.02)

    return render(length, voice)


def engine(length, base=48.0, gain=0.5):
    """A looping engine hum: whole periods of the firing tone, so the loop has no click."""
    periods = round(length * base)
    length = periods / base

    def voice(t):
        p = 2 * math.pi * base * t
        return (math.sin(p) + 0.5 * math.sin(2 * p) + 0.25 * math.sin(3 * p)) * gain / 1.75

    return render(length, voice)


def siren(length):
    def voice(t):
        f = 700 + 250 * math.sin(2 * math.pi * 0.5 * t)
        return math.sin(2 * math.pi * f * t) * 0.45

    return render(length, voice)


def chime(notes, step, gain=0.5):
    length = step * len(notes) + 0.3

    def voice(t):
        s = 0.0
        for k, n in enumerate(notes):
            tk = t - k * step
            if tk >= 0:
                s += math.sin(2 * math.pi * note(n) * tk) * math.exp(-6 * tk)
        return s * gain * env(t, length)

    return render(length, voice)


CLIPS = {
    # Music loops: city free roam and missions, police chase, and every other state (the garage).
    "GamePlay": lambda: music(120, [57, 53, 48, 55], [0, None, 7, 12, 10, None, 7, 3]),
    "Police": lambda: music(150, [52, 52, 55, 50], [0, 3, 0, 7, 6, 3, 0, None], lead_gain=0.26, seed=3),
    "Gara": lambda: music(96, [60, 57, 53, 55], [0, None, 4, None, 7, None, 4, None], lead_gain=0.16, seed=4),
    # Effects.
    "Click": lambda: sweep(0.05, 1800, 1200, 0.5, "square"),
    "Claim": lambda: chime([72, 76, 79, 84], 0.07),
    "LevelUp": lambda: chime([60, 64, 67, 72, 76], 0.09),
    "Coin": lambda: chime([83, 88], 0.06),
    "CameraFlash": lambda: noise(0.25, 0.7, 14, seed=5, lowpass=0.9),
    "OpenCarEngine": lambda: sweep(0.6, 40, 90, 0.6, "square") + engine(2.0, 60),
    "Engine": lambda: engine(1.0, 48),
    "Nitro": lambda: noise(1.0, 0.6, 0.0, seed=6, lowpass=0.5),
    "BlowOff": lambda: noise(0.35, 0.7, 8, seed=7, lowpass=0.7),
    "Crash": lambda: noise(0.6, 0.9, 5, seed=8, lowpass=0.15),
    "Explosion": lambda: noise(1.2, 1.0, 3, seed=9, lowpass=0.08),
    "Siren": lambda: siren(2.0),
}


def write(path, samples):
    frames = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32000)) for s in samples)
    tmp = path + ".tmp"
    with wave.open(tmp, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)
    os.replace(tmp, path)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    folder = os.path.join(sys.argv[1], "Sounds")
    os.makedirs(folder, exist_ok=True)
    for name, make in CLIPS.items():
        write(os.path.join(folder, name + ".wav"), make())


if __name__ == "__main__":
    main()
