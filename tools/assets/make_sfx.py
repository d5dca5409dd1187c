#!/usr/bin/python3
"""Synthesises the game's 42 sound effects as 44.1 kHz 16-bit stereo WAV files.

Usage:
    make_sfx.py <source dir> <binary dir>   writes <binary dir>/sfx/<name>.wav
    make_sfx.py --check <binary dir>        measures the written files

Everything is built from a few physical models in the standard library:
struck modes (wood, stone, bells, gongs), filtered noise (cards, water,
footsteps), plucked strings (Karplus-Strong, for the melodies) and sine tones.
Every sound gets a soft attack and a release to zero so nothing clicks, and is
normalised to its own peak level. The random generator has a fixed seed, so
the files are the same on every build.
"""
import math
import os
import random
import struct
import sys
import wave

SR = 44100
TWO_PI = 2.0 * math.pi

# Limits shared with --check.
MAX_SECONDS = 2.0
MIN_SECONDS = 0.02
MIN_RMS = 0.01          # full scale = 1.0
MAX_PEAK = 0.99
MAX_EDGE = 0.01         # first and last sample

NAMES = [
    "click", "select", "move", "capture", "illegal", "aiMove", "win", "lose",
    "beanDrop", "beanDrop2", "beanDrop3", "winSoft", "loseSoft", "drawSoft",
    "chessMove", "chessCapture", "chessCheck", "chessWin", "chessLose", "chessDraw",
    "bump", "opTap", "cargoLoad", "cargoUnload", "boatRow", "engine", "keyPress",
    "submitConfirm", "buzz", "cardClick", "softClick", "thud", "pop", "tick", "slide",
    "step", "stonePlace", "stoneCapture", "ddzDeal", "ddzPlay", "ddzPass", "ddzBomb",
]

rng = random.Random(20240611)


# ---------------------------------------------------------------- basics

def ns(seconds):
    return max(1, int(round(seconds * SR)))


def buf(seconds):
    return [0.0] * ns(seconds)


def add(dst, src, at=0.0, gain=1.0):
    """Mixes src into dst starting at `at` seconds (dst grows when needed)."""
    start = int(round(at * SR))
    end = start + len(src)
    if end > len(dst):
        dst.extend([0.0] * (end - len(dst)))
    for i, v in enumerate(src):
        dst[start + i] += v * gain
    return dst


def note(name):
    """Frequency of a note such as "C5", "A4", "F#3" (A4 = 440 Hz)."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = steps[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        semis += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        semis -= 1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2.0 ** ((semis + 12 * (octave - 4)) / 12.0)


def noise(seconds):
    return [rng.uniform(-1.0, 1.0) for _ in range(ns(seconds))]


# ---------------------------------------------------------------- filters

def biquad(x, kind, freq, q=0.707):
    """RBJ cookbook biquad: kind is 'lp', 'hp' or 'bp' (constant peak gain)."""
    w0 = TWO_PI * min(freq, SR * 0.45) / SR
    cw, sw = math.cos(w0), math.sin(w0)
    alpha = sw / (2.0 * q)
    if kind == "lp":
        b0, b1, b2 = (1 - cw) / 2, 1 - cw, (1 - cw) / 2
    elif kind == "hp":
        b0, b1, b2 = (1 + cw) / 2, -(1 + cw), (1 + cw) / 2
    else:
        b0, b1, b2 = alpha, 0.0, -alpha
    a0, a1, a2 = 1 + alpha, -2 * cw, 1 - alpha
    b0, b1, b2, a1, a2 = b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0
    y = [0.0] * len(x)
    x1 = x2 = y1 = y2 = 0.0
    for i, v in enumerate(x):
        out = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, v, y1, out
        y[i] = out
    return y


def sweep_lp(x, f_start, f_end):
    """One-pole low-pass whose cut-off glides exponentially over the buffer."""
    y = [0.0] * len(x)
    state = 0.0
    n = len(x)
    ratio = f_end / f_start
    for i, v in enumerate(x):
        f = f_start * ratio ** (i / n)
        a = 1.0 - math.exp(-TWO_PI * f / SR)
        state += a * (v - state)
        y[i] = state
    return y


# ---------------------------------------------------------------- envelopes

def shape(x, attack=0.003, decay=None, release=0.01, hold=None):
    """Soft attack (raised cosine), optional exponential decay (time constant,
    seconds) after an optional hold, and a raised-cosine release to zero."""
    n = len(x)
    na = max(1, int(attack * SR))
    nr = max(1, min(int(release * SR), n // 2))
    nh = int(hold * SR) if hold else 0
    out = [0.0] * n
    for i in range(n):
        g = 1.0
        if i < na:
            g = 0.5 - 0.5 * math.cos(math.pi * i / na)
        if decay and i > na + nh:
            g *= math.exp(-(i - na - nh) / (decay * SR))
        if i >= n - nr:
            g *= 0.5 - 0.5 * math.cos(math.pi * (n - 1 - i) / nr)
        out[i] = x[i] * g
    return out


# ---------------------------------------------------------------- sources

def modes(partials, seconds, attack=0.001, glide=0.0):
    """Struck object: partials are (frequency, amplitude, decay seconds).
    glide bends every partial by that fraction over the first 100 ms (gongs)."""
    n = ns(seconds)
    y = [0.0] * n
    na = max(1, int(attack * SR))
    for freq, amp, decay in partials:
        phase = rng.uniform(0, TWO_PI)
        k = math.exp(-1.0 / (decay * SR))
        g = amp
        for i in range(n):
            f = freq * (1.0 + glide * math.exp(-i / (0.1 * SR)))
            phase += TWO_PI * f / SR
            ramp = 1.0 if i >= na else 0.5 - 0.5 * math.cos(math.pi * i / na)
            y[i] += g * ramp * math.sin(phase)
            g *= k
    # Fade the ringing out over the last 20 ms instead of cutting it.
    nr = min(ns(0.02), n // 4)
    for i in range(nr):
        y[n - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / nr)
    return y


def wood(freq, seconds=0.15, bright=1.0, decay=0.04):
    """Wooden bar or block: a free bar's mode ratios, the higher ones shorter,
    with a little low-passed noise for the strike."""
    parts = [(freq, 1.0, decay), (freq * 2.76, 0.45 * bright, decay * 0.5),
             (freq * 5.40, 0.2 * bright, decay * 0.3)]
    y = modes(parts, seconds, attack=0.0008)
    hit = shape(biquad(noise(0.012), "bp", freq * 3, 1.2), attack=0.0005, decay=0.003, release=0.003)
    return add(y, hit, 0.0, 0.5 * bright)


def stone(freq, seconds=0.12):
    """Slate or glass stone on wood: a hard, bright click over a wooden knock."""
    click = modes([(freq * 4.1, 0.7, 0.006), (freq * 6.7, 0.4, 0.004), (freq * 9.3, 0.25, 0.003)],
                  seconds, attack=0.0004)
    body = modes([(freq, 1.0, 0.035), (freq * 2.3, 0.4, 0.02)], seconds, attack=0.001)
    tick = shape(biquad(noise(0.006), "hp", 3000), attack=0.0003, decay=0.0015, release=0.002)
    return add(add(body, click, 0.0, 0.8), tick, 0.0, 0.5)


def bell(freq, seconds=1.0, decay=0.5, bright=1.0):
    """Small temple bell: the classic partial ratios, the hum longest."""
    ratios = [(0.5, 0.35, 1.6), (1.0, 1.0, 1.0), (1.19, 0.45, 0.7), (1.5, 0.35, 0.6),
              (2.0, 0.5 * bright, 0.5), (2.74, 0.25 * bright, 0.35), (3.76, 0.12 * bright, 0.25)]
    return modes([(freq * r, a, decay * d) for r, a, d in ratios], seconds, attack=0.002)


def gong(freq, seconds=1.5, decay=0.6):
    """Gong: inharmonic partials with a slight downward bend and a noisy wash."""
    ratios = [(1.0, 1.0, 1.0), (1.52, 0.6, 0.8), (2.16, 0.45, 0.6), (2.87, 0.3, 0.5),
              (3.64, 0.22, 0.4), (4.51, 0.15, 0.3)]
    y = modes([(freq * r, a, decay * d) for r, a, d in ratios], seconds, attack=0.006, glide=0.015)
    wash = shape(biquad(noise(seconds * 0.6), "bp", freq * 3.0, 0.8), attack=0.01, decay=decay * 0.25,
                 release=0.05)
    return add(y, wash, 0.0, 0.25)


def pluck(freq, seconds=0.8, damping=0.996, bright=0.5):
    """Karplus-Strong string (a guqin or pipa colour for the melodies), tuned
    with a first-order all-pass for the fractional part of the period."""
    period = SR / freq
    # Loop delay: the buffer less half a sample (the two-point average reads
    # the newer neighbour) plus the all-pass delay d in [0.1, 1.1).
    n_delay = int(period + 0.4)
    d = period + 0.5 - n_delay
    c = (1.0 - d) / (1.0 + d)
    # Excitation: the string's shape when plucked a quarter along, with a
    # little noise, smoothed circularly so the loop has no seam.
    pos = max(1, n_delay // 4)
    line = [(i / pos if i < pos else (n_delay - i) / (n_delay - pos)) + 0.3 * rng.uniform(-1, 1)
            for i in range(n_delay)]
    for _ in range(1 + int(4 * (1.0 - bright))):
        line = [0.25 * line[i - 1] + 0.5 * line[i] + 0.25 * line[(i + 1) % n_delay] for i in range(n_delay)]
    mean = sum(line) / n_delay
    line = [v - mean for v in line]
    peak = max(abs(v) for v in line) or 1.0
    line = [v / peak for v in line]
    n = ns(seconds)
    y = [0.0] * n
    idx = 0
    # Start the all-pass in its steady state so the first lap leaves no spike.
    ap_x = ap_y = damping * 0.5 * (line[0] + line[1 % n_delay])
    for i in range(n):
        cur = line[idx]
        nxt = line[(idx + 1) % n_delay]
        avg = damping * 0.5 * (cur + nxt)
        ap_y = c * avg + ap_x - c * ap_y
        ap_x = avg
        line[idx] = ap_y
        y[i] = cur
        idx = (idx + 1) % n_delay
    return shape(y, attack=0.002, release=0.03)


def sine_tone(freq, seconds, harmonics=((1, 1.0),), attack=0.005, decay=None, release=0.03, vibrato=0.0):
    n = ns(seconds)
    y = [0.0] * n
    phase = 0.0
    for i in range(n):
        f = freq * (1.0 + vibrato * math.sin(TWO_PI * 5.0 * i / SR))
        phase += TWO_PI * f / SR
        v = 0.0
        for h, a in harmonics:
            v += a * math.sin(h * phase)
        y[i] = v
    return shape(y, attack=attack, decay=decay, release=release)


def chirp(f_start, f_end, seconds, harmonics=((1, 1.0),)):
    """Sine whose pitch glides exponentially from f_start to f_end."""
    n = ns(seconds)
    y = [0.0] * n
    phase = 0.0
    ratio = f_end / f_start
    for i in range(n):
        phase += TWO_PI * f_start * ratio ** (i / n) / SR
        y[i] = sum(a * math.sin(h * phase) for h, a in harmonics)
    return y


def burst(seconds, kind, freq, q=1.0, attack=0.001, decay=0.02, release=0.005):
    return shape(biquad(noise(seconds), kind, freq, q), attack=attack, decay=decay, release=release)


def trim(y, seconds, fade=0.15):
    """Cuts a ringing sound to length with a gentle fade instead of a step."""
    y = y[:ns(seconds)]
    nf = min(ns(fade), len(y))
    for i in range(nf):
        k = len(y) - nf + i
        y[k] *= 0.5 + 0.5 * math.cos(math.pi * (i + 1) / nf)
    return y


def melody(notes, voice, gap, tail):
    """notes: list of (note name or list of names, gain); voice(freq) -> samples."""
    y = []
    t = 0.0
    for names, gain in notes:
        if isinstance(names, str):
            names = [names]
        for nm in names:
            add(y, voice(note(nm)), t, gain / len(names) ** 0.5)
        t += gap
    return y + [0.0] * ns(tail)


# ---------------------------------------------------------------- the effects

def sfx_click():
    return add(burst(0.03, "bp", 3200, 1.5, decay=0.004), sine_tone(1900, 0.03, attack=0.0008, decay=0.008,
                                                                       release=0.004), 0, 0.6)


def sfx_select():
    y = sine_tone(note("E6"), 0.07, ((1, 1.0), (2, 0.15)), attack=0.003, decay=0.05, release=0.02)
    return add(y, sine_tone(note("A6"), 0.09, ((1, 1.0), (2, 0.15)), attack=0.003, decay=0.05,
                            release=0.03), 0.045)


def sfx_move():
    return wood(430, 0.14, bright=0.8)


def sfx_capture():
    y = wood(520, 0.12, bright=1.2, decay=0.03)
    return add(y, wood(380, 0.16, bright=1.0, decay=0.045), 0.055, 1.1)


def sfx_illegal():
    voice = lambda f: sine_tone(f, 0.12, ((1, 1.0), (3, 0.25), (5, 0.08)), attack=0.006, release=0.03)
    return add(voice(note("A3")), voice(note("F3")), 0.11)


def sfx_aiMove():
    return wood(350, 0.15, bright=0.55, decay=0.05)


def sfx_win():
    # Rising major pentatonic (gong, shang, jue, zhi, yu) ending on a ringing chord.
    voice = lambda f: bell(f, 0.9, decay=0.45, bright=0.6)
    notes = [("C5", 0.8), ("D5", 0.8), ("E5", 0.85), ("G5", 0.9), ("A5", 0.9), (["C6", "G5", "E5"], 1.2)]
    return trim(melody(notes, voice, 0.1, 0.2), 1.55)


def sfx_lose():
    # Falling yu-mode (minor pentatonic) line on a plucked string, slow and soft.
    notes = [("A4", 0.9), ("G4", 0.85), ("E4", 0.85), ("D4", 0.8), ("A3", 1.0)]
    y = melody(notes, lambda f: pluck(f, 0.9, damping=0.994, bright=0.3), 0.2, 0.2)
    return trim(y, 1.7)


def sfx_beanDrop():
    return wood(1250, 0.09, bright=0.6, decay=0.015)


def sfx_beanDrop2():
    y = wood(1250, 0.09, bright=0.6, decay=0.015)
    return add(y, wood(1380, 0.09, bright=0.5, decay=0.012), 0.07, 0.55)


def sfx_beanDrop3():
    y = wood(1180, 0.09, bright=0.6, decay=0.015)
    add(y, wood(1330, 0.09, bright=0.5, decay=0.012), 0.06, 0.7)
    return add(y, wood(1450, 0.09, bright=0.45, decay=0.01), 0.105, 0.45)


def sfx_winSoft():
    voice = lambda f: sine_tone(f, 0.35, ((1, 1.0), (2, 0.2), (3, 0.05)), attack=0.006, decay=0.15, release=0.06)
    return melody([("D5", 0.7), ("E5", 0.75), ("A5", 0.9)], voice, 0.09, 0.05)


def sfx_loseSoft():
    voice = lambda f: sine_tone(f, 0.34, ((1, 1.0), (2, 0.1)), attack=0.01, decay=0.16, release=0.06)
    return melody([("E5", 0.8), ("C5", 0.8), ("A4", 0.85)], voice, 0.13, 0.03)


def sfx_drawSoft():
    voice = lambda f: sine_tone(f, 0.3, ((1, 1.0), (2, 0.15)), attack=0.008, decay=0.14, release=0.06)
    return melody([(["G4", "D5"], 0.8), (["G4", "D5"], 0.7)], voice, 0.16, 0.02)


def sfx_chessMove():
    return wood(300, 0.14, bright=0.7, decay=0.05)


def sfx_chessCapture():
    y = wood(700, 0.08, bright=1.4, decay=0.02)
    return add(y, wood(310, 0.16, bright=0.9, decay=0.05), 0.035)


def sfx_chessCheck():
    y = bell(note("E6"), 0.3, decay=0.18, bright=0.8)
    return add(y, bell(note("E6"), 0.45, decay=0.25, bright=0.8), 0.14, 0.9)


def sfx_chessWin():
    y = gong(note("G2"), 1.6, decay=0.7)
    line = melody([("G4", 0.8), ("A4", 0.8), ("C5", 0.85), ("D5", 0.9), ("E5", 0.95), ("G5", 1.0)],
                  lambda f: pluck(f, 0.7, damping=0.996, bright=0.55), 0.11, 0.0)
    return trim(add([v * 0.5 for v in y], line, 0.05), 1.7)


def sfx_chessLose():
    y = gong(note("D2"), 1.5, decay=0.6)
    line = melody([("D4", 0.9), ("C4", 0.85), ("A3", 0.9)],
                  lambda f: pluck(f, 0.8, damping=0.994, bright=0.3), 0.22, 0.0)
    return trim(add([v * 0.55 for v in y], line, 0.15), 1.6)


def sfx_chessDraw():
    y = wood(520, 0.14, bright=0.8)
    add(y, wood(520, 0.14, bright=0.8), 0.13, 0.9)
    return add(y, bell(note("A5"), 0.45, decay=0.2, bright=0.5), 0.26, 0.6)


def sfx_bump():
    body = chirp(140, 60, 0.14)
    return add(shape(body, attack=0.003, decay=0.05, release=0.03), burst(0.03, "lp", 600, decay=0.008), 0, 0.4)


def sfx_opTap():
    return add(wood(980, 0.05, bright=0.3, decay=0.008), burst(0.02, "bp", 2200, 1.0, decay=0.003), 0, 0.3)


def sfx_cargoLoad():
    whoosh = shape(sweep_lp(noise(0.22), 300, 2400), attack=0.06, release=0.06)
    y = add([], whoosh, 0.0, 1.4)
    return add(y, wood(150, 0.2, bright=0.6, decay=0.06), 0.2, 1.0)


def sfx_cargoUnload():
    whoosh = shape(sweep_lp(noise(0.22), 2400, 300), attack=0.02, release=0.1)
    y = wood(170, 0.2, bright=0.6, decay=0.06)
    return add(y, whoosh, 0.05, 1.4)


def sfx_boatRow():
    # An oar's creak, then the stroke through the water fading out.
    creak = shape(chirp(190, 240, 0.12, ((1, 1.0), (2, 0.5), (3, 0.3))), attack=0.02, release=0.04)
    splash = shape(sweep_lp(sweep_lp(noise(0.45), 3000, 450), 4000, 600), attack=0.04, decay=0.14, release=0.08)
    y = add([], [v * 0.25 for v in creak], 0.0)
    return add(y, biquad(splash, "hp", 250), 0.08)


def sfx_engine():
    n = ns(0.7)
    y = [0.0] * n
    phase = 0.0
    for i in range(n):
        f = 52.0 + 6.0 * i / n
        phase += TWO_PI * f / SR
        putter = 0.6 + 0.4 * math.sin(TWO_PI * 11.0 * i / SR)
        saw = sum(math.sin(h * phase) / h for h in range(1, 9))
        y[i] = saw * putter
    y = biquad(y, "lp", 700)
    y = add(y, biquad(noise(0.7), "lp", 400), 0, 0.3)
    return shape(y, attack=0.08, release=0.15)


def sfx_keyPress():
    y = burst(0.04, "bp", 2800, 2.0, decay=0.004)
    return add(y, wood(620, 0.05, bright=0.4, decay=0.01), 0.004, 0.6)


def sfx_submitConfirm():
    y = bell(note("C6"), 0.3, decay=0.2, bright=0.5)
    return add(y, bell(note("G6"), 0.45, decay=0.25, bright=0.5), 0.1)


def sfx_buzz():
    # A soft buzzer: a few odd harmonics of 150 Hz, not a raw square wave.
    return sine_tone(150, 0.28, ((1, 1.0), (3, 0.33), (5, 0.2), (7, 0.14), (9, 0.1)), attack=0.012, release=0.05,
                     vibrato=0.004)


def sfx_cardClick():
    return add(burst(0.05, "bp", 3600, 1.2, attack=0.0005, decay=0.006), burst(0.05, "bp", 900, 1.0, decay=0.01),
               0.0, 0.5)


def sfx_softClick():
    return add(burst(0.04, "lp", 1400, decay=0.007), sine_tone(700, 0.03, attack=0.001, decay=0.008,
                                                               release=0.006), 0, 0.4)


def sfx_thud():
    body = shape(chirp(95, 55, 0.22), attack=0.003, decay=0.07, release=0.05)
    return add(body, burst(0.06, "lp", 450, decay=0.015), 0, 0.5)


def sfx_pop():
    y = chirp(380, 1300, 0.07, ((1, 1.0), (2, 0.1)))
    return shape(y, attack=0.002, decay=0.03, release=0.015)


def sfx_tick():
    return wood(2200, 0.03, bright=0.4, decay=0.004)


def sfx_slide():
    y = biquad(noise(0.24), "bp", 1800, 0.9)
    y = sweep_lp(y, 5000, 1500)
    return shape(y, attack=0.05, release=0.08)


def sfx_step():
    y = burst(0.12, "lp", 500, decay=0.025, attack=0.004)
    return add(y, burst(0.06, "bp", 1600, 1.0, decay=0.01), 0.01, 0.3)


def sfx_stonePlace():
    return stone(480, 0.15)


def sfx_stoneCapture():
    y = []
    for i, (t, f) in enumerate([(0.0, 560), (0.07, 610), (0.12, 530), (0.19, 590)]):
        add(y, stone(f, 0.1), t + rng.uniform(0, 0.01), 1.0 - 0.15 * i)
    return y


def sfx_ddzDeal():
    y = biquad(noise(0.09), "bp", 4000, 0.8)
    y = sweep_lp(y, 9000, 2500)
    return shape(y, attack=0.008, decay=0.03, release=0.02)


def sfx_ddzPlay():
    slap = burst(0.14, "bp", 1200, 0.7, attack=0.001, decay=0.025, release=0.03)
    return add(slap, burst(0.05, "hp", 4000, decay=0.006), 0, 0.4)


def sfx_ddzPass():
    voice = lambda f: sine_tone(f, 0.16, ((1, 1.0), (2, 0.12)), attack=0.008, decay=0.08, release=0.04)
    return melody([("E5", 0.8), ("B4", 0.75)], voice, 0.09, 0.02)


def sfx_ddzBomb():
    boom = shape(sweep_lp(sweep_lp(noise(0.9), 1800, 80), 2400, 120), attack=0.004, decay=0.3, release=0.12)
    sub = shape(chirp(90, 35, 0.8), attack=0.004, decay=0.28, release=0.12)
    crack = burst(0.03, "bp", 2500, 0.7, attack=0.001, decay=0.008)
    return add(add(add([], boom, 0, 1.6), sub, 0, 0.9), crack, 0, 0.3)


# Peak level per effect: interface ticks quieter than results and the bomb.
LEVELS = {
    "click": 0.5, "select": 0.45, "softClick": 0.35, "tick": 0.4, "opTap": 0.45, "keyPress": 0.45,
    "cardClick": 0.5, "pop": 0.5, "step": 0.5, "slide": 0.45, "ddzDeal": 0.5,
    "illegal": 0.4, "buzz": 0.4,
    "win": 0.75, "lose": 0.7, "chessWin": 0.8, "chessLose": 0.75, "ddzBomb": 0.9, "engine": 0.6,
}
DEFAULT_LEVEL = 0.65


def finish(samples, level):
    # Remove any DC, then fade both ends so the first and last samples are zero.
    mean = sum(samples) / len(samples)
    y = [v - mean for v in samples]
    y = shape(y, attack=0.0015, release=0.006)
    peak = max(abs(v) for v in y) or 1.0
    return [v * level / peak for v in y]


def write_wav(path, samples):
    # Both channels carry the same signal. Stereo is the mixer's own format:
    # a mono file is widened at load through a buffer four times its size,
    # which the loaded effect keeps.
    frames = b"".join(struct.pack("<hh", q, q) for q in
                      (max(-32767, min(32767, int(round(v * 32767)))) for v in samples))
    with wave.open(path, "wb") as w:
        w.setnchannels(2)
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(frames)


def measure(path):
    """(problems, duration, rms, peak) of one WAV file."""
    with wave.open(path, "rb") as w:
        problems = []
        if w.getframerate() != SR:
            problems.append("rate %d" % w.getframerate())
        if w.getsampwidth() != 2:
            problems.append("width %d" % w.getsampwidth())
        ch = w.getnchannels()
        if ch != 2:
            problems.append("channels %d" % ch)
        raw = w.readframes(w.getnframes())
    count = len(raw) // 2
    vals = [v / 32768.0 for v in struct.unpack("<%dh" % count, raw)]
    if not vals:
        return ["empty"], 0.0, 0.0, 0.0
    duration = len(vals) / ch / SR
    rms = math.sqrt(sum(v * v for v in vals) / len(vals))
    peak = max(abs(v) for v in vals)
    if duration > MAX_SECONDS:
        problems.append("too long %.2fs" % duration)
    if duration < MIN_SECONDS:
        problems.append("too short %.3fs" % duration)
    if rms < MIN_RMS:
        problems.append("too quiet rms %.4f" % rms)
    if peak >= MAX_PEAK:
        problems.append("clips peak %.3f" % peak)
    if abs(vals[0]) > MAX_EDGE or abs(vals[-1]) > MAX_EDGE:
        problems.append("hard edge %.3f/%.3f" % (vals[0], vals[-1]))
    return problems, duration, rms, peak


def check(sfx_dir, verbose=True):
    bad = 0
    seen = {}
    for name in NAMES:
        path = os.path.join(sfx_dir, name + ".wav")
        if not os.path.isfile(path):
            print("[sfx] %s: missing" % name)
            bad += 1
            continue
        problems, duration, rms, peak = measure(path)
        with open(path, "rb") as f:
            body = f.read()
        if body in seen:
            problems.append("same as %s" % seen[body])
        seen[body] = name
        status = "ok" if not problems else ", ".join(problems)
        if verbose or problems:
            print("[sfx] %-14s %.3fs rms=%.3f peak=%.3f %s" % (name, duration, rms, peak, status))
        bad += 1 if problems else 0
    return bad


def main(argv):
    if len(argv) == 3 and argv[1] == "--check":
        bad = check(os.path.join(argv[2], "sfx"))
        return 1 if bad else 0
    if len(argv) != 3:
        sys.stderr.write("usage: make_sfx.py <source dir> <binary dir> | --check <binary dir>\n")
        return 2
    out_dir = os.path.join(argv[2], "sfx")
    os.makedirs(out_dir, exist_ok=True)
    for name in NAMES:
        samples = finish(globals()["sfx_" + name](), LEVELS.get(name, DEFAULT_LEVEL))
        write_wav(os.path.join(out_dir, name + ".wav"), samples)
    bad = check(out_dir, verbose=False)
    if bad:
        sys.stderr.write("[sfx] %d effect(s) failed the measurements\n" % bad)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
