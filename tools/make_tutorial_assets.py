#!/usr/bin/env python3
"""Writes the pictures of the level tutorials and of the first level's intro under assets/ui/:
the Story picture (a creature growing through its sizes toward the raven), the Survive picture
(a clock with the time survived in gold) and the forest clearing of "Level1_intro". Standard
library only. Run it again after changing it and commit what it writes."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_test_map_tiles as base  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "ui")

GRASS = (58, 104, 52)
GRASS_DARK = (40, 78, 38)
HERO = (150, 190, 255)
HERO_DARK = (70, 100, 170)
RAVEN = (28, 26, 34)
RAVEN_EYE = (230, 200, 60)
GOLD = (240, 200, 70)
# Where the Survive clock's hand points, as an angle clockwise from the top.
HAND = 2 * math.pi * 0.35


def blend(under, over, a):
    return tuple(int(u + (o - u) * a) for u, o in zip(under, over))


def disc(x, y, cx, cy, r):
    """Coverage (0..1) of a disc at the pixel centre, with a one-pixel soft edge."""
    d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
    return max(0.0, min(1.0, r - d + 0.5))


def ground(x, y, seed):
    # A mottled meadow: two slow waves and a hash for the grain.
    n = math.sin(x * 0.07 + seed) * math.cos(y * 0.05 - seed) + 0.5 * math.sin((x + y) * 0.13)
    grain = ((x * 73856093) ^ (y * 19349663) ^ seed) % 17 / 17.0
    return blend(GRASS_DARK, GRASS, max(0.0, min(1.0, 0.55 + 0.3 * n + 0.15 * grain)))


def creature(c, x, y, cx, cy, r):
    """The player's creature from above: a round body with a darker back and two eyes."""
    c = blend(c, HERO_DARK, disc(x, y, cx, cy, r))
    c = blend(c, HERO, disc(x, y, cx, cy - r * 0.08, r * 0.86))
    for ex in (-0.35, 0.35):
        c = blend(c, (20, 20, 30), disc(x, y, cx + ex * r, cy - r * 0.45, r * 0.14))
    return c


def raven(c, x, y, cx, cy, span):
    """A raven from above: body, head and two swept wings."""
    dx, dy = (x + 0.5 - cx) / span, (y + 0.5 - cy) / span
    wing = abs(dy + 0.25 * abs(dx) ** 1.5) < 0.12 * (1.0 - abs(dx)) and abs(dx) < 1.0
    body = (dx / 0.16) ** 2 + (dy / 0.42) ** 2 < 1.0
    head = dx * dx + (dy + 0.42) ** 2 < 0.13 ** 2
    tail = abs(dx) < 0.1 + (dy - 0.35) * 0.4 and 0.35 < dy < 0.62
    if wing or body or head or tail:
        c = RAVEN
    if (dx - 0.05) ** 2 + (dy + 0.46) ** 2 < 0.03 ** 2:
        c = RAVEN_EYE
    return c


def story(size):
    """Three sizes of the creature rising from left to right, the raven waiting at the top."""
    s = size

    def pixel(x, y):
        c = ground(x, y, 3)
        c = creature(c, x, y, 0.2 * s, 0.78 * s, 0.06 * s)
        c = creature(c, x, y, 0.45 * s, 0.66 * s, 0.1 * s)
        c = creature(c, x, y, 0.75 * s, 0.5 * s, 0.16 * s)
        c = raven(c, x, y, 0.5 * s, 0.17 * s, 0.26 * s)
        # The size bar along the bottom, full.
        if 0.06 * s < x < 0.94 * s and 0.9 * s < y < 0.95 * s:
            c = GOLD
        return c + (255,)

    return pixel


def survive(size):
    """A clock face whose hand is partway round, the time already survived in gold behind it."""
    s = size
    cx = cy = s / 2.0
    r = s * 0.42

    def pixel(x, y):
        c = ground(x, y, 11)
        d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
        ang = math.atan2(x + 0.5 - cx, cy - (y + 0.5)) % (2 * math.pi)
        c = blend(c, (30, 34, 30), disc(x, y, cx, cy, r + 6))
        c = blend(c, (235, 235, 225), disc(x, y, cx, cy, r))
        if d < r * 0.92 and ang < HAND:
            c = blend(c, GOLD, 0.85)
        for tick in range(12):
            ta = tick * math.pi / 6
            tx, ty = cx + math.sin(ta) * r * 0.84, cy - math.cos(ta) * r * 0.84
            c = blend(c, (40, 40, 40), disc(x, y, tx, ty, s * 0.018))
        hx, hy = math.sin(HAND), -math.cos(HAND)
        px, py = x + 0.5 - cx, y + 0.5 - cy
        along = px * hx + py * hy
        across = abs(px * hy - py * hx)
        if 0 <= along <= r * 0.8 and across < s * 0.015:
            c = (30, 30, 30)
        c = blend(c, (30, 30, 30), disc(x, y, cx, cy, s * 0.035))
        return c + (255,)

    return pixel


def clearing(width, height):
    """The first level's set-up: a hatchling in its broken shell in a forest clearing, the
    raven's shadow crossing the grass and the raven above it."""
    w, h = width, height

    def pixel(x, y):
        c = ground(x, y, 5)
        # Dark tree crowns around the clearing.
        for tx, ty, tr in ((0.04, 0.1, 0.22), (0.2, -0.05, 0.18), (0.96, 0.15, 0.25), (0.85, 0.95, 0.2),
                           (0.02, 0.9, 0.2)):
            c = blend(c, (22, 50, 26), 0.9 * disc(x, y, tx * w, ty * h, tr * h * 1.6))
        # The raven's shadow on the ground, soft.
        c = blend(c, (18, 30, 18), 0.45 * disc(x, y, 0.63 * w, 0.6 * h, 0.16 * h))
        # The broken shell and the hatchling in it.
        c = blend(c, (236, 228, 206), disc(x, y, 0.36 * w, 0.66 * h, 0.1 * h))
        c = blend(c, (200, 190, 165), disc(x, y, 0.36 * w, 0.66 * h, 0.075 * h))
        c = creature(c, x, y, 0.36 * w, 0.64 * h, 0.065 * h)
        for sx, sy in ((0.3, 0.8), (0.43, 0.79)):
            c = blend(c, (236, 228, 206), disc(x, y, sx * w, sy * h, 0.025 * h))
        c = raven(c, x, y, 0.7 * w, 0.28 * h, 0.26 * h)
        return c + (255,)

    return pixel


def main():
    os.makedirs(OUT, exist_ok=True)
    base.write_png(os.path.join(OUT, "tutorial_story.png"), 256, 256, story(256))
    base.write_png(os.path.join(OUT, "tutorial_survive.png"), 256, 256, survive(256))
    base.write_png(os.path.join(OUT, "intro_level1.png"), 512, 256, clearing(512, 256))


if __name__ == "__main__":
    main()
