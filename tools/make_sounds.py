#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Make the game's two answer sounds in assets/data/.

seikai.wav  - a bright, happy two-note chime (C6 then G6) for a right answer.
matigai.wav - a soft, low "uh-oh" of two short falling tones for a wrong one.

Both are 16-bit PCM mono 44100 Hz, shorter than a second, with soft starts and
ends (no clicks) and peaks well below full scale. Only the standard library is
used, and nothing is random, so running this again writes the same bytes.

    python3 tools/make_sounds.py [--out DIR]
"""

import argparse
import math
import os
import struct
import wave

RATE = 44100
HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_OUT = os.path.join(HERE, os.pardir, "assets", "data")


def smooth_step(x):
    """0 -> 1 along half a cosine: a ramp without a corner, so no click."""
    x = min(max(x, 0.0), 1.0)
    return 0.5 - 0.5 * math.cos(math.pi * x)


def bell(freq, t):
    """A chime partial mix: the note, a quieter octave and a faint twelfth."""
    w = 2 * math.pi * freq * t
    return math.sin(w) + 0.35 * math.sin(2 * w) + 0.12 * math.sin(3 * w)


def soft_buzz(freq, t):
    """Mostly triangle with some square, both cut off at 2.5 kHz so it hums, not rasps."""
    triangle = square = 0.0
    k = 1
    while k * freq < 2500:
        w = 2 * math.pi * k * freq * t
        triangle += (-1) ** ((k - 1) // 2) * math.sin(w) / (k * k)
        square += math.sin(w) / k
        k += 2
    return 0.75 * (8 / math.pi**2) * triangle + 0.25 * (4 / math.pi) * square


def chime_samples():
    duration = 0.60
    # (start s, frequency Hz, loudness, decay time constant s)
    notes = [(0.00, 1046.50, 0.80, 0.12), (0.13, 1567.98, 1.00, 0.16)]
    out = []
    for n in range(int(duration * RATE)):
        t = n / RATE
        value = 0.0
        for start, freq, loud, decay in notes:
            u = t - start
            if u < 0:
                continue
            envelope = smooth_step(u / 0.006) * math.exp(-u / decay)
            value += loud * envelope * bell(freq, u)
        out.append(value * smooth_step((duration - t) / 0.05))
    return out


def buzzer_samples():
    duration = 0.50
    # Two short falling tones (A3, then F3): "uh-oh", not an alarm.
    notes = [(0.00, 0.20, 220.00), (0.25, 0.23, 174.61)]
    out = []
    for n in range(int(duration * RATE)):
        t = n / RATE
        value = 0.0
        for start, length, freq in notes:
            u = t - start
            if 0 <= u < length:
                envelope = smooth_step(u / 0.015) * smooth_step((length - u) / 0.05)
                value += envelope * soft_buzz(freq, u)
        out.append(value)
    return out


def write_wav(path, samples, peak_dbfs):
    """Scale so the loudest sample sits exactly at peak_dbfs, then write 16-bit PCM."""
    target = 32767 * 10 ** (peak_dbfs / 20)
    scale = target / max(abs(s) for s in samples)
    frames = b"".join(struct.pack("<h", round(s * scale)) for s in samples)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)
    print(f"{os.path.basename(path)}: {len(samples) / RATE:.2f} s, peak {peak_dbfs} dBFS")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=DEFAULT_OUT, help="folder for the .wav files")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    write_wav(os.path.join(args.out, "seikai.wav"), chime_samples(), -3.0)
    # Quieter than the chime: a wrong answer should not startle.
    write_wav(os.path.join(args.out, "matigai.wav"), buzzer_samples(), -12.0)


if __name__ == "__main__":
    main()
