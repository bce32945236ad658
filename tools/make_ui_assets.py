#!/usr/bin/env python3
"""Writes the in-level HUD art under assets/ui/: the joystick's ring and knob, and the icons of
the effects on the player (shield, slowed down, sped up). Standard library
only (the PNG writer comes from make_test_map_tiles.py). Run it again after changing it and
commit what it writes."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_test_map_tiles as base  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "ui")


def disc(size, inner, fill, rim, rim_width):
    """A soft-edged disc of `size` px with a rim; `inner` is the share of the radius left
    clear in the middle (0 for a solid disc)."""
    r = size / 2.0

    def pixel(x, y):
        d = math.hypot(x + 0.5 - r, y + 0.5 - r) / r
        if d > 1.0:
            return (0, 0, 0, 0)
        edge = min(1.0, (1.0 - d) * r)  # one pixel of anti-aliasing on the outside
        if d > 1.0 - rim_width / r:
            c = rim
        elif d < inner:
            return (0, 0, 0, 0)
        else:
            c = fill
        return c[:3] + (int(c[3] * edge),)

    return pixel


def effect_icon(size, fill, symbol):
    """A round badge of `fill` with a white `symbol(u, v)` drawn on it; u, v run -1 … 1 across
    the badge, v up."""
    badge = disc(size, 0.0, fill, (255, 255, 255, 255), 3)

    def pixel(x, y):
        c = badge(x, y)
        if c[3] == 0:
            return c
        u = (x + 0.5) / size * 2.0 - 1.0
        v = 1.0 - (y + 0.5) / size * 2.0
        return (255, 255, 255, c[3]) if symbol(u, v) else c

    return pixel


def shield(u, v):
    # Flat top, sides narrowing to a point at the bottom.
    if v > 0.5 or v < -0.6:
        return False
    half = 0.45 if v >= 0.0 else 0.45 * (v + 0.6) / 0.6
    return abs(u) <= half


def chevrons(direction):
    """Two chevrons pointing up (1) or down (-1)."""
    def symbol(u, v):
        v *= direction
        for top in (0.45, 0.0):
            # A wedge whose apex is at (0, top), arms 0.18 thick.
            d = top - abs(u) * 0.9 - v
            if 0.0 <= d <= 0.22 and abs(u) <= 0.5:
                return True
        return False
    return symbol


def main():
    os.makedirs(OUT, exist_ok=True)
    base.write_png(os.path.join(OUT, "joystick_base.png"), 256, 256,
                   disc(256, 0.0, (255, 255, 255, 60), (255, 255, 255, 150), 6))
    base.write_png(os.path.join(OUT, "joystick_knob.png"), 128, 128,
                   disc(128, 0.0, (240, 240, 235, 190), (90, 90, 80, 220), 5))
    icons = {
        "effect_shield.png": ((60, 120, 220, 255), shield),
        "effect_slowdown.png": ((150, 70, 190, 255), chevrons(-1)),
        "effect_speedup.png": ((60, 170, 80, 255), chevrons(1)),
    }
    for name, (fill, symbol) in icons.items():
        base.write_png(os.path.join(OUT, name), 64, 64, effect_icon(64, fill, symbol))


if __name__ == "__main__":
    main()
