#!/usr/bin/env python3
"""Synthesise one sound of assets/sounds/sounds.json and encode it to MP3 with lame.

A recipe is a list of events, each placed at a time "t" (seconds):
  tone   a pitched note: f (Hz), optional f2 (glide to), dur, wave (sine, triangle, square, bell),
         gain, attack, release, vibrato (Hz), depth (semitones)
  noise  filtered noise: dur, gain, lp (low-pass Hz, optional lp2 to glide to), hp (high-pass Hz),
         attack, release
  grains many short events drawn from "of" (a list of events) every "every" seconds for "dur",
         with a fixed seed, so the same recipe always gives the same file
  notes  a melody: "voice" (an event used as the instrument), "bpm", "seq" of [beat, length, midi note]
A recipe may say "loop": true: the sound is rendered as a circle (what rings past the end is
mixed into the start), so it repeats without a click.

  make_sound.py --recipes assets/sounds/sounds.json --name "sound/done.mp3" --out FILE.mp3
"""
import argparse
import array
import json
import math
import pathlib
import random
import subprocess
import sys
import tempfile
import wave

RATE = 44100


def envelope(n, i, attack, release):
    a = int(attack * RATE)
    r = int(release * RATE)
    if a and i < a:
        return i / a
    if r and i > n - r:
        return max(0.0, (n - i) / r)
    return 1.0


def render_tone(ev, buf, start):
    dur = ev["dur"]
    n = int(dur * RATE)
    f1 = ev["f"]
    f2 = ev.get("f2", f1)
    gain = ev.get("gain", 0.5)
    wave_kind = ev.get("wave", "sine")
    attack = ev.get("attack", 0.005)
    release = ev.get("release", min(0.05, dur / 2))
    vib = ev.get("vibrato", 0.0)
    depth = ev.get("depth", 0.0)
    decay = ev.get("decay", 0.0)
    phase = 0.0
    two_pi = 2 * math.pi
    for i in range(n):
        if start + i >= len(buf):
            buf.extend([0.0] * (start + i - len(buf) + 1))
        t = i / RATE
        frac = i / n
        # Exponential glide sounds natural for pitch sweeps.
        f = f1 * (f2 / f1) ** frac
        if vib:
            f *= 2 ** (depth * math.sin(two_pi * vib * t) / 12)
        phase += two_pi * f / RATE
        if wave_kind == "sine":
            s = math.sin(phase)
        elif wave_kind == "triangle":
            s = 2 / math.pi * math.asin(math.sin(phase))
        elif wave_kind == "square":
            s = 0.6 * (math.sin(phase) + math.sin(3 * phase) / 3 + math.sin(5 * phase) / 5)
        else:  # bell: a few inharmonic partials, the upper ones fading first
            s = (math.sin(phase) + 0.5 * math.sin(2.76 * phase) * math.exp(-6 * t)
                 + 0.25 * math.sin(5.4 * phase) * math.exp(-10 * t))
        amp = gain * envelope(n, i, attack, release)
        if decay:
            amp *= math.exp(-decay * t)
        buf[start + i] += s * amp


def render_noise(ev, buf, start, rng):
    dur = ev["dur"]
    n = int(dur * RATE)
    gain = ev.get("gain", 0.3)
    lp1 = ev.get("lp", 8000.0)
    lp2 = ev.get("lp2", lp1)
    hp = ev.get("hp", 0.0)
    attack = ev.get("attack", 0.005)
    release = ev.get("release", min(0.05, dur / 2))
    decay = ev.get("decay", 0.0)
    low = 0.0
    high_state = 0.0
    prev = 0.0
    hp_a = 1.0 / (1.0 + 2 * math.pi * hp / RATE) if hp else 0.0
    for i in range(n):
        if start + i >= len(buf):
            buf.extend([0.0] * (start + i - len(buf) + 1))
        frac = i / n
        cutoff = lp1 * (lp2 / lp1) ** frac
        a = 1 - math.exp(-2 * math.pi * cutoff / RATE)
        low += a * (rng.uniform(-1, 1) - low)
        s = low
        if hp:
            high_state = hp_a * (high_state + s - prev)
            prev = s
            s = high_state
        amp = gain * envelope(n, i, attack, release)
        if decay:
            amp *= math.exp(-decay * i / RATE)
        buf[start + i] += s * amp * 2.5


def render_event(ev, buf, t0, rng):
    start = int((t0 + ev.get("t", 0.0)) * RATE)
    kind = ev["type"]
    if kind == "tone":
        render_tone(ev, buf, start)
    elif kind == "noise":
        render_noise(ev, buf, start, rng)
    elif kind == "grains":
        grain_rng = random.Random(ev.get("seed", 1))
        t = 0.0
        while t < ev["dur"]:
            choice = dict(grain_rng.choice(ev["of"]))
            scale = 2 ** (grain_rng.uniform(-1, 1) * ev.get("spread", 0) / 12)
            for key in ("f", "f2", "lp", "lp2"):
                if key in choice:
                    choice[key] *= scale
            choice["gain"] = choice.get("gain", 0.3) * grain_rng.uniform(0.6, 1.0)
            choice["t"] = t
            render_event(choice, buf, t0 + ev.get("t", 0.0), rng)
            t += ev["every"] * grain_rng.uniform(0.5, 1.5)
    elif kind == "notes":
        beat = 60.0 / ev["bpm"]
        for at, length, note in ev["seq"]:
            voice = dict(ev["voice"])
            voice["f"] = 440.0 * 2 ** ((note - 69) / 12)
            voice["dur"] = length * beat * voice.get("legato", 0.95)
            voice["t"] = at * beat
            render_event(voice, buf, t0 + ev.get("t", 0.0), rng)
    else:
        raise SystemExit(f"make_sound: unknown event type {kind!r}")


def synthesise(recipe):
    rng = random.Random(recipe.get("seed", 7))
    buf = []
    for ev in recipe["events"]:
        render_event(ev, buf, 0.0, rng)
    length = int(recipe["length"] * RATE) if "length" in recipe else len(buf)
    if len(buf) < length:
        buf.extend([0.0] * (length - len(buf)))
    if recipe.get("loop"):
        # Fold the tail past the end onto the start: the end then flows into the beginning.
        for i in range(length, len(buf)):
            buf[i % length] += buf[i]
        buf = buf[:length]
    peak = max(1e-9, max(abs(s) for s in buf))
    level = recipe.get("level", 0.8) / peak
    return [s * level for s in buf]


def write_wav(samples, path):
    data = array.array("h", (max(-32767, min(32767, int(s * 32767))) for s in samples))
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data.tobytes())


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--recipes", required=True)
    parser.add_argument("--name", required=True, help="the sound's path in the resource tree")
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    recipes = json.loads(pathlib.Path(args.recipes).read_text(encoding="utf-8"))
    if args.name not in recipes:
        raise SystemExit(f"make_sound: no recipe for {args.name!r}")
    recipe = recipes[args.name]
    out = pathlib.Path(args.out)
    out.parent.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        wav = pathlib.Path(tmp) / "sound.wav"
        write_wav(synthesise(recipe), wav)
        subprocess.run(["lame", "--quiet", "-b", str(recipe.get("kbps", 96)), str(wav), str(out)], check=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
