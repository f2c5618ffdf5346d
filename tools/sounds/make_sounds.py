#!/usr/bin/env python3
"""Writes the game's sound files under resources/Sounds/ as small WAV files (22050 Hz, mono,
16-bit): short distinct tones for the effects and about two seconds of a simple tune for each
music track. Standard library only; the output is the same on every run.

    tools/sounds/make_sounds.py [resources folder]
"""
import math
import os
import struct
import sys
import wave

RATE = 22050
PEAK = 0.45 * 32767

# (path, seconds, kind, base frequency in Hz)
SOUNDS = [
    ("Music/Home-Screen", 2.0, "tune", 262.0),
    ("Music/Gameplay", 2.0, "tune", 330.0),
    ("Music/FunnyMusic", 2.0, "tune", 392.0),
    ("UI/UI-Tap", 0.10, "tone", 880.0),
    ("UI/UI-Tap-Boosters", 0.12, "tone", 988.0),
    ("UI/Pack-Purchased", 0.35, "rise", 523.0),
    ("UI/Coin-Purchased", 0.30, "rise", 784.0),
    ("UI/ButtonClick", 0.10, "tone", 660.0),
    ("Game/SlamSkill", 0.35, "fall", 220.0),
    ("Game/LeapSkill", 0.30, "rise", 330.0),
    ("Game/FireballSkill", 0.40, "noise", 300.0),
    ("Game/Whack", 0.15, "fall", 180.0),
    ("Game/Explosion1", 0.40, "noise", 120.0),
    ("Game/Explosion2", 0.35, "noise", 150.0),
    ("Game/Explosion3", 0.30, "noise", 180.0),
    ("Game/Explosion4", 0.25, "noise", 210.0),
    ("Game/Swoosh1", 0.20, "fall", 1200.0),
    ("Game/Swoosh2", 0.20, "fall", 1100.0),
    ("Game/Swoosh3", 0.20, "fall", 1000.0),
    ("Game/Swoosh4", 0.20, "fall", 900.0),
    ("Game/Swoosh5", 0.20, "fall", 800.0),
    ("Game/Swoosh6", 0.20, "fall", 700.0),
    ("Game/Swoosh7", 0.20, "fall", 600.0),
    ("Game/Fanfare1", 0.40, "rise", 440.0),
    ("Game/Fanfare2", 0.40, "rise", 494.0),
    ("Game/Bloop", 0.15, "rise", 200.0),
]

# Semitone steps of the tunes, one note per quarter second.
TUNE = [0, 4, 7, 12, 7, 4, 0, 7]


def envelope(i, count):
    """A short attack and a linear release, so no file starts or ends with a click."""
    attack = min(count // 10, int(0.01 * RATE)) or 1
    if i < attack:
        return i / attack
    return max(0.0, (count - i) / (count - attack))


def samples(seconds, kind, base):
    count = int(round(seconds * RATE))
    noise = 0x1234_5678  # a fixed xorshift seed keeps the files stable
    phase = 0.0
    out = []
    for i in range(count):
        t = i / count
        if kind == "tune":
            note = TUNE[min(len(TUNE) - 1, int(i / RATE / 0.25))]
            freq = base * 2 ** (note / 12)
        elif kind == "rise":
            freq = base * (1.0 + t)
        elif kind == "fall":
            freq = base * (1.0 - 0.6 * t)
        else:
            freq = base
        phase += 2 * math.pi * freq / RATE
        value = math.sin(phase)
        if kind == "noise":
            noise ^= (noise << 13) & 0xFFFFFFFF
            noise ^= noise >> 17
            noise ^= (noise << 5) & 0xFFFFFFFF
            value = 0.4 * value + 0.6 * ((noise / 0xFFFFFFFF) * 2 - 1)
        if kind == "tune":
            local = (i % int(0.25 * RATE)) / (0.25 * RATE)
            value *= 1.0 - 0.7 * local  # each note fades a little
        out.append(int(PEAK * value * envelope(i, count)))
    return out


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "resources")
    for path, seconds, kind, base in SOUNDS:
        target = os.path.join(root, "Sounds", path + ".wav")
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with wave.open(target, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            data = samples(seconds, kind, base)
            w.writeframes(struct.pack("<%dh" % len(data), *data))


if __name__ == "__main__":
    main()
