#!/usr/bin/env python3
"""Writes the demo scene's small assets into assets/demo/: sprites (PNG), a bump sound (WAV),
the hero's animation controller and a material. Standard library only (the PNG writer comes
from make_test_map_tiles.py); run it again after changing it and commit what it writes."""
import json
import math
import os
import struct
import sys
import wave

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_test_map_tiles as base  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "demo")


def write_png(name, width, height, pixel):
    """pixel(x, y) -> (r, g, b, a), y = 0 at the top; written under assets/demo/."""
    base.write_png(os.path.join(OUT, name), width, height, pixel)


def hero_frame(phase, squash):
    """A round green creature with eyes; `phase` moves its feet, `squash` flattens it."""
    def pixel(x, y):
        cx, cy = 15.5, 15.5
        dx, dy = (x - cx) / (12.0 + squash), (y - cy - squash) / (12.0 - squash)
        d = dx * dx + dy * dy
        # feet
        for side in (-1, 1):
            fx = cx + side * 7 + phase * side
            fy = 28 + (phase if side > 0 else -phase) * 0.5
            if (x - fx) ** 2 + (y - fy) ** 2 < 6:
                return (40, 90, 40, 255)
        if d < 1.0:
            for ex in (10.5, 20.5):
                if (x - ex) ** 2 + (y - 12) ** 2 < 7:
                    if (x - ex - 0.5) ** 2 + (y - 12.5) ** 2 < 2.5:
                        return (20, 20, 30, 255)
                    return (250, 250, 250, 255)
            shade = int(60 * (1 - d))
            return (60 + shade, 170 + shade // 2, 70, 255)
        if d < 1.15:
            return (30, 80, 35, 255)
        return (0, 0, 0, 0)
    return pixel


def wall(x, y):
    row = y // 8
    offset = 8 if row % 2 else 0
    if y % 8 == 7 or (x + offset) % 16 == 15:
        return (90, 70, 60, 255)
    return (150 + (x * 7 + y * 3) % 20, 100, 80, 255)


def pad(x, y):
    d = math.hypot(x - 15.5, y - 15.5)
    if 11 < d < 15:
        return (240, 200, 60, 255)
    if d <= 11:
        return (240, 200, 60, 70)
    return (0, 0, 0, 0)


def ghost(x, y):
    if (x // 4 + y // 4) % 2:
        return (120, 140, 255, 160)
    return (80, 100, 220, 120)


def stripes(x, y):
    return (255, 120, 200, 255) if ((x + y) // 6) % 2 else (90, 40, 120, 255)


def write_wav(name, seconds, freq):
    rate = 22050
    frames = bytearray()
    n = int(rate * seconds)
    for i in range(n):
        t = i / rate
        env = (1 - i / n) ** 2
        f = freq * (1 - 0.5 * i / n)
        frames.extend(struct.pack("<h", int(12000 * env * math.sin(2 * math.pi * f * t))))
    with wave.open(os.path.join(OUT, name), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(bytes(frames))


def main():
    os.makedirs(OUT, exist_ok=True)
    for i, (phase, squash) in enumerate([(0, 0), (2, 0.5), (0, 0), (-2, 0.5)]):
        write_png(f"hero_walk{i}.png", 32, 32, hero_frame(phase, squash))
    write_png("hero_idle0.png", 32, 32, hero_frame(0, 0))
    write_png("hero_idle1.png", 32, 32, hero_frame(0, 1.0))
    write_png("hero_bump.png", 32, 32, hero_frame(0, 3.0))
    write_png("wall.png", 32, 32, wall)
    write_png("pad.png", 32, 32, pad)
    write_png("ghost.png", 32, 32, ghost)
    write_png("stripes.png", 32, 32, stripes)
    write_wav("bump.wav", 0.12, 660)

    controller = {
        "name": "hero",
        "parameters": [{"name": "Moving", "type": "bool"}, {"name": "Bump", "type": "trigger"}],
        "defaultState": "Idle",
        "states": [
            {"name": "Idle", "length": 0.8, "loop": True, "frames": ["demo/hero_idle0.png", "demo/hero_idle1.png"]},
            {"name": "Walk", "length": 0.4, "loop": True,
             "frames": [f"demo/hero_walk{i}.png" for i in range(4)]},
            {"name": "Bump", "length": 0.25, "loop": False, "frames": ["demo/hero_bump.png"]},
        ],
        "transitions": [
            {"from": "Any", "to": "Bump", "conditions": [{"parameter": "Bump"}]},
            {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "Moving", "mode": "true"}]},
            {"from": "Walk", "to": "Idle", "conditions": [{"parameter": "Moving", "mode": "false"}]},
            {"from": "Bump", "to": "Idle", "exitTime": 1.0},
        ],
    }
    with open(os.path.join(OUT, "hero.controller.json"), "w") as f:
        json.dump(controller, f, indent=2)
        f.write("\n")
    material = {"shader": "Sprites/Default", "color": [1, 1, 1, 1], "keywords": [],
                "floats": {"_FlickerRate": 10, "_FlickerAlpha": 0.15}}
    with open(os.path.join(OUT, "flash.mat"), "w") as f:
        json.dump(material, f, indent=2)
        f.write("\n")


if __name__ == "__main__":
    main()
