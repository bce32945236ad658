#!/usr/bin/env python3
"""Writes the menu art under assets/ui/: the gold, silver and bronze medals and the empty
medal slot. Standard library only. Run it again after changing it and commit what it writes."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_test_map_tiles as base  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "ui")
SIZE = 128


def medal(face, rim, star):
    """A disc with a darker rim and a five-pointed star; `star` None leaves the face plain."""
    r = SIZE / 2.0

    def in_star(x, y):
        # Polar test against a five-pointed star of outer radius 0.55 r.
        dx, dy = x - r, r - y
        ang = math.atan2(dy, dx) - math.pi / 2
        d = math.hypot(dx, dy) / (0.55 * r)
        k = (ang % (2 * math.pi / 5)) / (2 * math.pi / 5)
        edge = 0.45 + 0.55 * abs(1 - 2 * k)
        return d < edge

    def pixel(x, y):
        d = math.hypot(x + 0.5 - r, y + 0.5 - r) / r
        if d > 1.0:
            return (0, 0, 0, 0)
        alpha = min(1.0, (1.0 - d) * r)
        if d > 0.84:
            c = rim
        elif star and in_star(x + 0.5, y + 0.5):
            c = star
        else:
            # A little light from the upper left.
            shade = 1.0 + 0.18 * ((r - x) + (r - y)) / (2 * r)
            c = tuple(min(255, int(v * shade)) for v in face[:3]) + (face[3],)
        return c[:3] + (int(c[3] * alpha),)

    return pixel


def main():
    os.makedirs(OUT, exist_ok=True)
    medals = {
        "medal_gold.png": ((230, 196, 60, 255), (160, 120, 20, 255), (255, 240, 150, 255)),
        "medal_silver.png": ((190, 190, 196, 255), (120, 120, 130, 255), (240, 240, 245, 255)),
        "medal_bronze.png": ((190, 120, 60, 255), (120, 70, 30, 255), (235, 170, 110, 255)),
        "medal_empty.png": ((255, 255, 255, 30), (255, 255, 255, 90), None),
    }
    for name, (face, rim, star) in medals.items():
        base.write_png(os.path.join(OUT, name), SIZE, SIZE, medal(face, rim, star))


if __name__ == "__main__":
    main()
