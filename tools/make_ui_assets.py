#!/usr/bin/env python3
"""Writes the in-level HUD art under assets/ui/: the joystick's ring and knob. Standard library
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


def main():
    os.makedirs(OUT, exist_ok=True)
    base.write_png(os.path.join(OUT, "joystick_base.png"), 256, 256,
                   disc(256, 0.0, (255, 255, 255, 60), (255, 255, 255, 150), 6))
    base.write_png(os.path.join(OUT, "joystick_knob.png"), 128, 128,
                   disc(128, 0.0, (240, 240, 235, 190), (90, 90, 80, 220), 5))


if __name__ == "__main__":
    main()
