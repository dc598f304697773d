#!/usr/bin/env python3
"""Synthesises the four sound cues into assets/cues/.

Deterministic: the same script always writes the same bytes. Each cue is a 44-byte
RIFF WAVE header followed by mono 16-bit PCM at 22050 Hz; the sample counts are fixed
because the game's cue list expects those exact lengths.

Usage: tools/cues/make_cues.py [output folder]   (default: assets/cues next to this tool)
"""

import math
import struct
import sys
from pathlib import Path

RATE = 22050
FULL_SCALE = 32767


def db(level):
    return 10 ** (level / 20)


def envelope(n, fade_in, fade_out):
    """Raised-cosine fades at both ends, so no cue starts or stops with a jump."""
    w = [1.0] * n
    for i in range(fade_in):
        w[i] *= 0.5 - 0.5 * math.cos(math.pi * i / fade_in)
    for i in range(fade_out):
        w[n - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / fade_out)
    return w


def finish(samples, peak_db, fade_in_ms, fade_out_ms):
    """Removes any DC offset, fades both ends and scales the peak to peak_db."""
    n = len(samples)
    w = envelope(n, int(RATE * fade_in_ms / 1000), int(RATE * fade_out_ms / 1000))
    # The offset is taken under the window, so the faded result sums to zero.
    offset = sum(s * g for s, g in zip(samples, w)) / sum(w)
    shaped = [(s - offset) * g for s, g in zip(samples, w)]
    scale = db(peak_db) * FULL_SCALE / max(abs(s) for s in shaped)
    pcm = [round(s * scale) for s in shaped]
    # Rounding can leave a residue of a few units; put it where the fade is fullest.
    residue = sum(pcm)
    pcm[max(range(n), key=lambda i: w[i])] -= residue
    return pcm


def bell(t, freq, tau):
    """A struck tone: fundamental with a soft octave and twelfth, decaying exponentially."""
    phase = 2 * math.pi * freq * t
    tone = math.sin(phase) + 0.35 * math.sin(2 * phase) + 0.12 * math.sin(3 * phase)
    return tone * math.exp(-t / tau)


def row(n):
    # A bright rising arpeggio (C6, E6, G6, C7), each note ringing into the next.
    notes = [(0.000, 1046.5), (0.030, 1318.5), (0.060, 1568.0), (0.090, 2093.0)]
    out = []
    for i in range(n):
        t = i / RATE
        s = 0.0
        for start, freq in notes:
            if t >= start:
                s += bell(t - start, freq, 0.045)
        out.append(s)
    return finish(out, -6.0, 2, 20)


def drop(n):
    # A soft low thud: a sine falling from 150 Hz to 55 Hz under a quick decay,
    # with a touch of smoothed noise for the impact.
    out = []
    phase = 0.0
    seed = 12345
    noise = 0.0
    for i in range(n):
        t = i / RATE
        freq = 55 + 95 * math.exp(-t / 0.03)
        phase += 2 * math.pi * freq / RATE
        seed = (seed * 1103515245 + 12345) & 0x7FFFFFFF
        noise += 0.08 * ((seed / 0x3FFFFFFF - 1.0) - noise)  # one-pole low-pass
        body = math.sin(phase) * math.exp(-t / 0.045)
        knock = 0.6 * noise * math.exp(-t / 0.012)
        out.append(body + knock)
    return finish(out, -6.0, 3, 30)


def rotate(n):
    # A short woody click: two inharmonic partials that die away within a few ms.
    out = []
    for i in range(n):
        t = i / RATE
        s = math.sin(2 * math.pi * 1400 * t) * math.exp(-t / 0.010)
        s += 0.5 * math.sin(2 * math.pi * 2730 * t) * math.exp(-t / 0.006)
        out.append(s)
    return finish(out, -6.0, 1, 15)


def move(n):
    # A very short, quiet tick: it plays on every gravity step.
    out = []
    for i in range(n):
        t = i / RATE
        out.append(math.sin(2 * math.pi * 1900 * t) * math.exp(-t / 0.004))
    return finish(out, -16.0, 1, 6)


CUES = [("row", 6444, row), ("Drop", 6854, drop), ("rotate", 2830, rotate), ("move", 758, move)]


def wave_file(pcm):
    data = struct.pack("<%dh" % len(pcm), *pcm)
    header = b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVE"
    header += b"fmt " + struct.pack("<IHHIIHH", 16, 1, 1, RATE, RATE * 2, 2, 16)
    header += b"data" + struct.pack("<I", len(data))
    return header + data


def main():
    here = Path(__file__).resolve().parent
    target = Path(sys.argv[1]) if len(sys.argv) > 1 else here.parent.parent / "assets" / "cues"
    target.mkdir(parents=True, exist_ok=True)
    for name, data_bytes, make in CUES:
        pcm = make(data_bytes // 2)
        (target / (name + ".wav")).write_bytes(wave_file(pcm))
        print("%s.wav: %d data bytes, peak %d, sum %d" % (name, data_bytes, max(map(abs, pcm)), sum(pcm)))


if __name__ == "__main__":
    main()
