#!/usr/bin/env python3
"""Writes the sprite sheets of the species that Level1's art does not cover (the throwers, the
melee fighters and their families have their own tool), the fort and castle art and the bosses'
sounds, all under assets/species/, with sheets.json giving frame sizes and order. Every creature
faces up (north) at rotation 0 and has the walk frames walk0-3 and a hit frame; hoppers add
flight0-3 (their "InFlight" state), burrowing moles ground0-1 ("InGround"). Variants of a
species share its silhouette and differ in colour and markings. Standard library only; the
canvas comes from make_level1_assets.py. Run it again after changing it and commit what it
writes."""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_level1_assets as l1  # noqa: E402
from make_level1_assets import Canvas, legs, antennae, eyes, hit_copy, sheet  # noqa: E402
from make_test_map_tiles import noise, shade  # noqa: E402

ART = os.path.join(l1.ROOT, "species")


def dark_of(col, k=-70):
    return shade(col, k)


def swing(phase):
    return math.sin(phase * math.pi / 2)


# --- insects and small crawlers, recoloured -------------------------------------------------

def ant7(phase):
    c = l1.ant(phase)
    for y in range(c.h):  # a fire ant: red body, a yellow band on the abdomen
        for x in range(c.w):
            r, g, b, a = c.px[y][x]
            if a:
                c.px[y][x] = (min(255, r * 3 + 40), g, b, a)
    c.line(12, 22, 20, 22, 1.4, (250, 210, 50, 255))
    return c


def beetle7(phase):
    c = Canvas(48, 48)
    dark = (50, 34, 6, 255)
    legs(c, 24, 26, 6, 9, 3, phase, dark, 1.8, 6)
    c.ellipse(24, 12, 6, 5, (90, 60, 10), dark, light=40)
    for side in (-1, 1):  # long horns: a stag beetle in gold
        c.line(24 + side * 3, 8, 24 + side * 8, 1, 2.4, dark)
    c.ellipse(24, 28, 11, 13, (214, 170, 40), dark, light=60, seed=401)
    c.line(24, 16, 24, 40, 1.2, dark)
    eyes(c, 24, 11, 3.5, 1.2)
    return c


def round_beetle(shell, spots, stripes):
    def draw(phase):
        c = Canvas(40, 40)
        dark = dark_of(shell, -90)
        legs(c, 20, 21, 5, 6, 3, phase, dark, 1.4, 4.5)
        c.ellipse(20, 9, 4.5, 3.5, shade(shell, -80), dark)
        c.ellipse(20, 21, 10, 10, shell, dark, light=50, seed=411)
        c.line(20, 12, 20, 31, 1, dark)
        for dx, dy in spots:
            c.ellipse(20 + dx, 21 + dy, 2, 2, (20, 20, 20))
        if stripes:
            for dx in (-6, 6):
                c.line(20 + dx, 14, 20 + dx, 28, 2, (250, 240, 220, 255))
        return c
    return draw


def small_beetle7(phase):
    c = l1.small_beetle(phase)
    for y in range(c.h):  # yellow shell instead of red
        for x in range(c.w):
            r, g, b, a = c.px[y][x]
            if a and r > 150:
                c.px[y][x] = (240, 210, 40, a)
    return c


def butterfly(wing, spot):
    def draw(frame, flying):
        c = Canvas(48, 48)
        dark = (30, 20, 20, 255)
        # resting: wings half open and still; flying: a full beat over four frames
        open_ = (1.0, 0.7, 0.35, 0.7)[frame] if flying else (0.8, 0.78, 0.8, 0.82)[frame]
        for side in (-1, 1):
            w = 15 * open_ + 2
            c.ellipse(24 + side * w * 0.6, 17, w * 0.65, 9, wing, dark, light=30, angle=side * 0.4)
            c.ellipse(24 + side * w * 0.5, 31, w * 0.5, 7, shade(wing, -30), dark, angle=-side * 0.4)
            c.ellipse(24 + side * w * 0.7, 16, 2.4 * open_ + 0.5, 2.4, spot)
        c.ellipse(24, 24, 2.2, 11, (40, 30, 30), dark)
        antennae(c, 24, 13, dark, 6, 0.8, frame)
        return c
    return draw


def grasshopper7(phase):
    c = l1.grasshopper(phase)
    for y in range(c.h):  # a desert locust: sandy brown with dark bars
        for x in range(c.w):
            r, g, b, a = c.px[y][x]
            if a:
                c.px[y][x] = (min(255, g + 40), int(g * 0.75), b // 2, a)
    for y in (22, 28, 34):
        c.line(20, y, 28, y, 1.2, (90, 50, 20, 255))
    return c


def hopper_flight(draw_walk, spread):
    """A grasshopper's leap: legs stretched, wings out."""
    def draw(frame):
        c = draw_walk(0)
        k = (0.6, 1.0, 0.8, 0.4)[frame]
        for side in (-1, 1):
            c.ellipse(24 + side * 8 * k, 26, 6 * k + 1, 12, (220, 220, 200, 140), None, angle=side * 0.3)
        c.line(24, 40, 24, 46, spread, (60, 60, 30, 255))
        return c
    return draw


def lizard7(phase):
    c = l1.lizard(phase)
    for y in range(c.h):  # a blue monitor with red spots
        for x in range(c.w):
            r, g, b, a = c.px[y][x]
            if a and g > 100:
                c.px[y][x] = (g // 3, g // 2 + 20, min(255, g + 40), a)
    for dx, dy in ((-3, 24), (3, 30), (-2, 36)):
        c.ellipse(32 + dx, dy, 1.6, 1.6, (220, 50, 40))
    return c


def gecko(body, marks):
    def draw(phase):
        c = Canvas(48, 48)
        dark = dark_of(body)
        s = swing(phase)
        for i in range(10):
            t = i / 9
            c.ellipse(24 + s * 4 * math.sin(t * math.pi), 28 + t * 18, 3 * (1 - t) + 0.8, 3 * (1 - t) + 0.8, body)
        for k, (y, side) in enumerate(((17, -1), (17, 1), (29, -1), (29, 1))):
            sw = s * (1 if k in (0, 3) else -1)
            c.line(24 + side * 3, y, 24 + side * 8, y + sw * 2.5, 2, dark)
            c.ellipse(24 + side * 9, y - 1 + sw * 2.5, 1.8, 1.8, shade(body, 40))  # sticky toe pads
        c.ellipse(24 + s * 0.5, 23, 4.5, 9, body, dark, light=40, seed=421)
        c.ellipse(24, 11, 4, 5, body, dark, light=40)
        if marks == "bands":
            for y in (19, 24, 29):
                c.line(21, y, 27, y, 1.4, (40, 40, 40, 255))
        else:
            for dy in (18, 23, 28):
                c.ellipse(24, dy, 1.3, 1.3, (250, 250, 230))
        eyes(c, 24, 9, 3, 1.4, (30, 30, 30))
        return c
    return draw


# --- furry ones ---------------------------------------------------------------------------

def bear(fur, chest, size, scar=False, scarf=None):
    def draw(phase):
        c = Canvas(size, size)
        m = size / 64.0
        cx = size / 2
        dark = dark_of(fur)
        s = swing(phase)
        for k, (y, side) in enumerate(((20, -1), (20, 1), (44, -1), (44, 1))):  # paws
            sw = s * (1 if k in (0, 3) else -1) * 3
            c.ellipse(cx + side * 14 * m, (y + sw) * m, 5 * m, 6 * m, shade(fur, -30), dark)
            for f in (-1, 0, 1):  # claws
                c.put(int(cx + side * 14 * m + f * 2 * m), int((y + sw - 6) * m), (240, 230, 210, 255))
        c.ellipse(cx, 34 * m, 17 * m, 20 * m, fur, dark, light=40, seed=431)
        c.ellipse(cx, 30 * m, 7 * m, 8 * m, chest)
        for side in (-1, 1):  # round ears
            c.ellipse(cx + side * 8 * m, 7 * m, 4 * m, 4 * m, fur, dark)
        c.ellipse(cx, 14 * m, 11 * m, 10 * m, fur, dark, light=40)
        c.ellipse(cx, 9 * m, 4 * m, 3.5 * m, shade(chest, -10))  # muzzle
        c.ellipse(cx, 7 * m, 1.6 * m, 1.2 * m, (20, 16, 16))
        eyes(c, cx, 13 * m, 4.5 * m, 1.5 * m, (20, 16, 16))
        if scar:
            c.line(cx + 2 * m, 10 * m, cx + 8 * m, 19 * m, 1.3 * m, (200, 80, 80, 255))
        if scarf:
            c.line(cx - 10 * m, 22 * m, cx + 10 * m, 22 * m, 3 * m, scarf + (255,))
            c.line(cx + 6 * m, 22 * m, cx + 9 * m, 30 * m, 2.5 * m, scarf + (255,))
        return c
    return draw


def mole(fur, nose, size, tail_tip=None, stripe=None):
    def draw(phase):
        c = Canvas(size, size)
        m = size / 48.0
        cx = size / 2
        dark = dark_of(fur)
        s = swing(phase)
        for side in (-1, 1):  # big digging hands in front, little feet behind
            c.ellipse(cx + side * 11 * m, (17 + side * s * 2) * m, 5 * m, 4 * m, (230, 170, 160), dark,
                      angle=side * 0.5)
            for f in range(3):
                c.line(cx + side * (13 + f) * m, (14 + side * s * 2) * m, cx + side * (15 + f * 1.5) * m,
                       (10 + side * s * 2) * m, 1.1 * m, (250, 240, 230, 255))
            c.ellipse(cx + side * 7 * m, (37 - side * s * 2) * m, 3 * m, 2.5 * m, (220, 160, 150))
        c.line(cx, 38 * m, cx, 45 * m, 1.5 * m, tail_tip + (255,) if tail_tip else (220, 160, 150, 255))
        c.ellipse(cx, 26 * m, 11 * m, 14 * m, fur, dark, light=30, seed=441)
        if stripe:
            c.line(cx, 14 * m, cx, 38 * m, 2.5 * m, stripe + (255,))
        c.ellipse(cx, 10 * m, 3.5 * m, 5 * m, fur, dark)
        c.ellipse(cx, 5 * m, 2.4 * m, 2 * m, nose)
        return c
    return draw


def mole_ground(fur):
    """Underground: a mound of earth that shifts a little; a tuft of fur shows."""
    def draw(frame):
        c = Canvas(48, 48)
        soil = (120, 84, 50)
        c.ellipse(24, 26, 15, 12 + frame, soil, (70, 46, 24, 255), light=30, seed=451 + frame)
        for k in range(7):
            a = k * 0.9 + frame
            c.ellipse(24 + math.cos(a) * 12, 26 + math.sin(a) * 10, 2.5, 2, shade(soil, -25))
        c.ellipse(24, 24 - frame, 3, 2, fur)
        return c
    return draw


def rabbit(fur, size, ear_tips=None, spots=False, hare=False, belly=(245, 240, 230)):
    def draw(phase):
        c = Canvas(size, size)
        m = size / 48.0
        cx = size / 2
        dark = dark_of(fur)
        hop = (0, 1.5, 3, 1.5)[phase] * m
        ear = (12 if hare else 9) * m
        for side in (-1, 1):  # long ears laid back, hind feet out
            c.ellipse(cx + side * 3.5 * m, 8 * m - hop * 0.3, 2.2 * m, ear, fur, dark, angle=side * 0.2)
            c.ellipse(cx + side * 3.5 * m, 8 * m - hop * 0.3, 1 * m, ear * 0.7, (240, 180, 180))
            if ear_tips:
                c.ellipse(cx + side * 4.5 * m, 8 * m - ear * 0.8, 1.8 * m, 2 * m, ear_tips)
            c.ellipse(cx + side * 7 * m, 38 * m + hop, 3 * m, 5.5 * m, shade(fur, -20), dark)
        c.ellipse(cx, 29 * m, (9 if hare else 10) * m, (13 if hare else 11) * m, fur, dark, light=40, seed=461)
        c.ellipse(cx, 31 * m, 5 * m, 6 * m, belly)
        if spots:
            for dx, dy in ((-5, 25), (4, 30), (-2, 35)):
                c.ellipse(cx + dx * m, dy * m, 2.2 * m, 1.8 * m, (90, 70, 60))
        c.ellipse(cx, 42 * m, 3 * m, 3 * m, (250, 250, 250))  # tail
        c.ellipse(cx, 16 * m, 6 * m, 6 * m, fur, dark, light=40)
        eyes(c, cx, 15 * m, 3.5 * m, 1.3 * m, (30, 20, 20))
        c.ellipse(cx, 11 * m, 1.2 * m, 1 * m, (230, 120, 130))
        return c
    return draw


# --- stones, blobs and things from elsewhere ------------------------------------------------

def pebble(col, moss, size=32):
    def draw(phase):
        c = Canvas(size, size)
        m = size / 32.0
        cx = size / 2
        dark = dark_of(col)
        c.ellipse(cx, cx, 11 * m, 11 * m, col, dark, light=40, seed=471)
        a = phase * math.pi / 4  # it rolls: its speckles turn round
        for k in range(5):
            t = a + k * 1.25
            c.ellipse(cx + math.cos(t) * 6 * m, cx + math.sin(t) * 6 * m, 1.8 * m, 1.4 * m, shade(col, -40))
        if moss:
            for k in range(3):
                t = a + k * 2.1
                c.ellipse(cx + math.cos(t) * 7 * m, cx + math.sin(t) * 7 * m, 3 * m, 2 * m, moss)
        return c
    return draw


def boulder(col, glow, size=48):
    def draw(phase):
        c = Canvas(size, size)
        cx = size / 2
        dark = dark_of(col)
        pts = []
        for k in range(9):
            t = k * 2 * math.pi / 9 + phase * 0.12
            r = 17 + (noise(k, 3, 481) - 0.5) * 6
            pts.append((cx + math.cos(t) * r, cx + math.sin(t) * r))
        l1.polygon_fill(c, pts, col, dark)
        for k in range(4):  # cracks, glowing on the lava variant
            t = k * 1.6 + phase * 0.12
            c.line(cx, cx, cx + math.cos(t) * 13, cx + math.sin(t) * 13, 1.4, glow + (255,))
        for side in (-1, 1):  # an angry brow
            c.line(cx + side * 2, cx - 8, cx + side * 8, cx - 6, 2, (20, 20, 20, 255))
            c.ellipse(cx + side * 5, cx - 4, 1.6, 1.6, glow)
        return c
    return draw


def plasm(col, core):
    def draw(phase):
        c = Canvas(48, 48)
        w = swing(phase)
        for k in range(8):  # a wobbling rim of bubbles around a bright core
            t = k * math.pi / 4 + phase * 0.4
            r = 13 + 2 * math.sin(t * 3 + phase)
            c.ellipse(24 + math.cos(t) * r, 24 + math.sin(t) * r, 5, 5, col + (170,))
        c.ellipse(24, 24, 13 + w, 13 - w, col + (210,), None, light=30, seed=491)
        c.ellipse(24, 24, 6, 6, core)
        c.ellipse(21, 20, 2, 2, (255, 255, 255))
        return c
    return draw


def space_thing(col, eye):
    def draw(phase):
        c = Canvas(48, 48)
        dark = dark_of(col)
        for k in range(5):  # five curling tentacles
            t = k * 2 * math.pi / 5 - math.pi / 2
            for i in range(8):
                u = i / 7
                a = t + math.sin(phase * math.pi / 2 + k) * 0.5 * u
                r = 8 + u * 14
                c.ellipse(24 + math.cos(a) * r, 24 + math.sin(a) * r, 3.2 * (1 - u) + 1, 3.2 * (1 - u) + 1, col)
        c.ellipse(24, 24, 9, 9, col, dark, light=40, seed=501)
        c.ellipse(24, 22, 4.5, 4.5, (250, 250, 240))
        c.ellipse(24, 21 + swing(phase), 2.2, 2.2, eye)
        return c
    return draw


def coward(phase):
    c = Canvas(40, 40)
    fur = (220, 210, 180)
    dark = dark_of(fur)
    shake = (-1, 1, -1, 1)[phase]
    c.ellipse(20 + shake, 22, 12, 12, fur, dark, light=30, seed=511)
    for side in (-1, 1):  # paws over its eyes
        c.ellipse(20 + shake + side * 4, 16, 3.5, 3, (240, 190, 170), dark)
    for side in (-1, 1):  # drops of sweat
        c.ellipse(20 + side * 13, 12 + phase % 2 * 2, 1.3, 2, (120, 180, 240))
    return c


def cart(phase):
    c = Canvas(64, 64)
    wood = (150, 100, 50)
    dark = dark_of(wood, -80)
    for side in (-1, 1):
        for y in (18, 46):
            c.ellipse(32 + side * 17, y, 4, 8, (60, 50, 40), dark)
            t = phase * math.pi / 4  # turning spokes
            c.line(32 + side * 17, y - 7 * math.cos(t), 32 + side * 17, y + 7 * math.cos(t), 1.4, (180, 150, 110, 255))
    l1.polygon_fill(c, [(17, 12), (47, 12), (47, 52), (17, 52)], wood, dark)
    for x in (22, 27, 32, 37, 42):
        c.line(x, 13, x, 51, 1, shade(wood, -30))
    c.line(32, 12, 32, 2, 2.5, dark)  # the shaft
    for k in range(3):  # sacks of grain
        c.ellipse(25 + k * 7, 30 + (k % 2) * 8, 4.5, 5.5, (220, 200, 150), (140, 120, 80, 255), light=30)
    return c


def stalker_stone(phase):
    c = Canvas(64, 64)
    col = (110, 110, 120)
    dark = dark_of(col)
    l1.polygon_fill(c, [(22, 6), (42, 6), (50, 30), (44, 58), (20, 58), (14, 30)], col, dark)
    for k in range(4):
        c.line(20 + k * 7, 12 + k * 9, 28 + k * 5, 16 + k * 9, 1.2, shade(col, -35))
    glow = (200 + phase * 15, 40, 40)
    c.ellipse(32, 24, 6, 4, (30, 10, 10))
    c.ellipse(32, 24, 3 + swing(phase), 2.5, glow)
    return c


def golem(phase):
    c = Canvas(80, 80)
    col = (130, 120, 100)
    dark = dark_of(col)
    s = swing(phase)
    for side in (-1, 1):  # fists swing as it stomps
        c.ellipse(40 + side * 26, 36 + side * s * 5, 8, 9, shade(col, -20), dark, light=30, seed=521)
    for side in (-1, 1):
        c.ellipse(40 + side * 10, 64 - side * s * 4, 7, 6, shade(col, -30), dark)
    l1.polygon_fill(c, [(22, 24), (58, 24), (62, 54), (18, 54)], col, dark)
    for k in range(5):  # moss on the shoulders
        c.ellipse(24 + k * 8, 26, 3, 2, (80, 130, 60))
    c.ellipse(40, 18, 10, 9, col, dark, light=40)
    for side in (-1, 1):
        c.ellipse(40 + side * 4, 16, 2, 1.5, (120, 220, 255))
    return c


def boss1(phase):
    """A great horned boar: tusks, a bristly ridge, heavy legs."""
    c = Canvas(96, 96)
    col = (96, 64, 44)
    dark = dark_of(col)
    s = swing(phase)
    for k, (y, side) in enumerate(((30, -1), (30, 1), (66, -1), (66, 1))):
        sw = s * (1 if k in (0, 3) else -1) * 4
        c.ellipse(48 + side * 22, y + sw, 7, 9, shade(col, -35), dark)
    c.ellipse(48, 50, 24, 32, col, dark, light=40, seed=531)
    for y in range(30, 76, 4):  # the bristly ridge
        c.line(44, y, 52, y + 2, 2, (40, 26, 18, 255))
    c.ellipse(48, 20, 15, 14, col, dark, light=40)
    c.ellipse(48, 9, 7, 5, (190, 130, 120), dark)
    for side in (-1, 1):
        c.line(48 + side * 6, 12, 48 + side * 12, 2, 3, (245, 235, 210, 255))  # tusks
        c.line(48 + side * 10, 20, 48 + side * 22, 8, 4, (60, 50, 40, 255))    # horns
        c.ellipse(48 + side * 7, 18, 2, 2, (250, 60, 30))
    return c


def boss2(phase):
    """A wyvern: broad leathery wings beating, a spiked tail."""
    c = Canvas(112, 112)
    col = (70, 120, 80)
    dark = dark_of(col)
    beat = (1.0, 0.8, 0.55, 0.8)[phase]
    for side in (-1, 1):
        tip = (56 + side * 52 * beat, 30)
        pts = [(56 + side * 8, 40), tip, (56 + side * 40 * beat, 62), (56 + side * 12, 60)]
        l1.polygon_fill(c, pts, shade(col, -20), dark)
        for k in range(3):
            c.line(56 + side * 8, 42, 56 + side * (20 + k * 12) * beat, 34 + k * 10, 1.5, dark)
    for i in range(14):  # the tail
        t = i / 13
        c.ellipse(56 + math.sin(t * 3 + phase) * 5, 66 + t * 40, 6 * (1 - t) + 1.5, 6 * (1 - t) + 1.5, col)
    c.line(52, 106, 60, 106, 3, (230, 200, 60, 255))
    c.ellipse(56, 52, 11, 20, col, dark, light=40, seed=541)
    c.ellipse(56, 26, 8, 10, col, dark, light=40)
    for side in (-1, 1):
        c.line(56 + side * 4, 20, 56 + side * 9, 12, 2, (230, 200, 60, 255))
        c.ellipse(56 + side * 4, 24, 1.8, 1.8, (250, 220, 40))
    return c


def boss12(phase):
    """A walking machine from the stars: a dome on six jointed legs."""
    c = Canvas(96, 96)
    metal = (150, 160, 175)
    dark = dark_of(metal)
    s = swing(phase)
    for i in range(3):
        y = 36 + i * 12
        for side in (-1, 1):
            sw = s * (1 if (i + (side > 0)) % 2 else -1) * 5
            kx, ky = 48 + side * 30, y - 6 + sw
            c.line(48 + side * 14, y, kx, ky, 3, dark)
            c.line(kx, ky, kx + side * 8, ky + 12, 2.2, dark)
    c.ellipse(48, 48, 20, 22, metal, dark, light=60, seed=551)
    c.ellipse(48, 42, 11, 11, (90, 200, 220, 200), (40, 90, 110, 255), light=40)
    for k in range(6):  # running lights
        t = k * math.pi / 3 + phase * 0.3
        c.ellipse(48 + math.cos(t) * 16, 50 + math.sin(t) * 18, 1.8, 1.8, (250, 80 + k * 25, 40))
    return c


# --- the fort and the castle ------------------------------------------------------------------

def fort(frame):
    """0: standing, 1: in ruins. The dome is a sheet of its own, shown while the fort stands."""
    c = Canvas(128, 128)
    stone = (150, 140, 120)
    dark = dark_of(stone)
    ruined = frame == 1
    l1.polygon_fill(c, [(24, 24), (104, 24), (104, 104), (24, 104)], shade(stone, -15), dark)
    for y in range(28, 104, 8):  # courses of stone
        c.line(26, y, 102, y, 1, shade(stone, -40))
    for x, y in ((24, 24), (104, 24), (24, 104), (104, 104)):
        c.ellipse(x, y, 14, 14, stone, dark, light=40, seed=561 + x)
        if not ruined:
            for k in range(6):  # battlements
                t = k * math.pi / 3
                c.ellipse(x + math.cos(t) * 10, y + math.sin(t) * 10, 3, 3, shade(stone, 25), dark)
    if ruined:
        for k in range(14):
            x, y = 30 + noise(k, 1, 571) * 70, 30 + noise(k, 2, 571) * 70
            c.ellipse(x, y, 5, 4, shade(stone, -50), None)
        c.line(30, 40, 98, 90, 3, (40, 30, 20, 255))
    return c


def dome(frame):
    c = Canvas(64, 64)
    c.ellipse(32, 32, 26, 26, (160, 50, 40), (80, 20, 20, 255), light=60, seed=581)
    for k in range(8):
        t = k * math.pi / 4
        c.line(32, 32, 32 + math.cos(t) * 24, 32 + math.sin(t) * 24, 1.2, (110, 30, 25, 255))
    c.ellipse(32, 32, 4, 4, (230, 200, 60))
    return c


def castle(frame):
    c = Canvas(192, 192)
    stone = (170, 160, 150)
    dark = dark_of(stone)
    l1.polygon_fill(c, [(40, 40), (152, 40), (152, 152), (40, 152)], stone, dark)
    l1.polygon_fill(c, [(70, 70), (122, 70), (122, 122), (70, 122)], shade(stone, -25), dark)
    for x, y in ((40, 40), (152, 40), (40, 152), (152, 152), (96, 96)):
        c.ellipse(x, y, 20, 20, shade(stone, 10), dark, light=50, seed=591 + x)
        c.ellipse(x, y, 9, 9, (120, 40, 40), (60, 20, 20, 255))
    c.line(96, 76, 96, 56, 2, (60, 40, 20, 255))  # the flag
    l1.polygon_fill(c, [(97, 56), (114, 60), (97, 64)], (220, 40, 40), (120, 20, 20, 255))
    return c


def arrow(frame):
    """A castle arrow, pointing up."""
    c = Canvas(16, 32)
    c.line(8, 4, 8, 28, 1.6, (120, 80, 40, 255))
    l1.polygon_fill(c, [(8, 0), (12, 7), (4, 7)], (180, 180, 190), (80, 80, 90, 255))
    for side in (-1, 1):
        c.line(8, 24, 8 + side * 4, 30, 1.4, (230, 230, 230, 255))
    return c


def volley(frame):
    """The fort's volley: a bundle of arrows flying together, pointing up."""
    c = Canvas(32, 48)
    for k, dx in enumerate((-8, 0, 8)):
        one = arrow(0)
        c.paste(one, 8 + dx, 4 + (k % 2) * 10)
    return c


def aim_line(frame):
    """The fort's aiming line: a soft red strip, stretched along its length by the game."""
    c = Canvas(8, 64)
    for y in range(64):
        for x in range(8):
            a = int(255 * (1 - abs(x - 3.5) / 4))
            c.put(x, y, (230, 40, 30, a))
    return c


def warning(frame):
    """A danger zone's warning, tiled over the zone and faded in before a strike."""
    c = Canvas(32, 32)
    for y in range(32):
        for x in range(32):
            stripe = ((x + y) // 6) % 2
            c.put(x, y, (230, 40, 30, 150) if stripe else (250, 200, 40, 120))
    return c


def bang(frame):
    c = Canvas(48, 48)
    r = (6, 14, 20, 16)[frame]
    c.ellipse(24, 24, r + 3, r + 3, (250, 120, 30, 200))
    c.ellipse(24, 24, r, r, (255, 230, 120))
    for k in range(8):
        t = k * math.pi / 4 + frame
        c.line(24, 24, 24 + math.cos(t) * (r + 6), 24 + math.sin(t) * (r + 6), 2, (255, 200, 60, 255))
    return c


# --- the row-only kin of the fighters: pups, foot soldiers and groups ------------------------

def skunk2_1(phase):
    """A big skunk, boss of its meadow: black with a white stripe and a great plumed tail."""
    c = Canvas(64, 64)
    black = (30, 30, 36)
    edge = (10, 10, 12, 255)
    s = swing(phase)
    for i in range(8):  # the tail, swaying
        t = i / 7
        c.ellipse(32 + s * 5 * t, 40 + t * 20, 8 - t * 2, 6, black, edge)
        c.ellipse(32 + s * 5 * t, 40 + t * 20, 3 - t, 4, (240, 240, 240))
    for k, (y, side) in enumerate(((22, -1), (22, 1), (36, -1), (36, 1))):
        c.ellipse(32 + side * 10, y + s * (2 if k in (0, 3) else -2), 3, 4, black, edge)
    c.ellipse(32, 30, 10, 14, black, edge, light=20, seed=601)
    c.line(32, 14, 32, 42, 3.5, (245, 245, 245, 255))
    c.ellipse(32, 14, 7, 7, black, edge, light=20)
    eyes(c, 32, 13, 3, 1.3, (250, 200, 40))
    return c


def canine(fur, size, saddle=None, collar=None):
    def draw(phase):
        c = Canvas(size, size)
        m = size / 48.0
        cx = size / 2
        dark = dark_of(fur)
        s = swing(phase)
        for k, (y, side) in enumerate(((16, -1), (16, 1), (32, -1), (32, 1))):
            sw = s * (1 if k in (0, 3) else -1) * 3
            c.ellipse(cx + side * 6 * m, (y + sw) * m, 2.2 * m, 3.5 * m, shade(fur, -25), dark)
        for i in range(6):  # bushy tail
            t = i / 5
            c.ellipse(cx + s * 3 * t * m, (36 + t * 10) * m, (3.2 - t) * m, 2.5 * m, fur)
        c.ellipse(cx, 25 * m, 7 * m, 12 * m, fur, dark, light=30, seed=611)
        if saddle:
            c.ellipse(cx, 26 * m, 4 * m, 8 * m, saddle)
        c.ellipse(cx, 10 * m, 5.5 * m, 5.5 * m, fur, dark, light=30)
        c.ellipse(cx, 4 * m, 2.4 * m, 3 * m, shade(fur, 30))  # snout
        c.ellipse(cx, 2 * m, 1.2 * m, 1 * m, (20, 20, 20))
        for side in (-1, 1):
            l1.polygon_fill(c, [(cx + side * 3 * m, 8 * m), (cx + side * 6 * m, 2 * m), (cx + side * 6.5 * m, 9 * m)],
                            shade(fur, -20), dark)
        if collar:
            c.line(cx - 5 * m, 14 * m, cx + 5 * m, 14 * m, 2 * m, collar + (255,))
        eyes(c, cx, 8 * m, 2.4 * m, 1 * m, (240, 200, 60))
        return c
    return draw


def soldier(c, cx, cy, m, tunic, phase, shield=None, banner=None):
    dark = dark_of(tunic)
    s = swing(phase)
    for side in (-1, 1):  # feet stepping out under the shoulders
        c.ellipse(cx + side * 3 * m, cy + (6 + side * s * 2) * m, 2 * m, 3 * m, (70, 50, 30), (40, 28, 16, 255))
    c.ellipse(cx, cy, 8 * m, 5 * m, tunic, dark, light=30, seed=621)
    c.line(cx + 7 * m, cy + 6 * m, cx + 7 * m, cy - 14 * m, 1.4 * m, (120, 90, 50, 255))  # spear
    l1.polygon_fill(c, [(cx + 7 * m, cy - 17 * m), (cx + 9 * m, cy - 13 * m), (cx + 5 * m, cy - 13 * m)],
                    (200, 200, 210), (90, 90, 100, 255))
    if shield:
        c.ellipse(cx - 8 * m, cy - 1 * m, 4 * m, 4.5 * m, shield, dark_of(shield), light=40)
    if banner:
        c.line(cx - 6 * m, cy + 4 * m, cx - 6 * m, cy - 14 * m, 1.2 * m, (90, 60, 30, 255))
        l1.polygon_fill(c, [(cx - 6 * m, cy - 14 * m), (cx + 1 * m, cy - 12 * m), (cx - 6 * m, cy - 9 * m)],
                        banner, dark_of(banner))
    c.ellipse(cx, cy - 1 * m, 4 * m, 4 * m, (150, 150, 160), (70, 70, 80, 255), light=50)  # helmet


def guard2(tunic, shield=None):
    def draw(phase):
        c = Canvas(48, 48)
        soldier(c, 24, 26, 1.0, tunic, phase, shield)
        return c
    return draw


def group(one):
    """Three of a kind marching together: one ahead, two behind."""
    def draw(phase):
        c = Canvas(80, 80)
        for k, (x, y) in enumerate(((40, 26), (22, 54), (58, 54))):
            one(c, x, y, (phase + k) % 4)
        return c
    return draw


def guard_one(tunic, banner=None):
    return lambda c, x, y, phase: soldier(c, x, y, 0.75, tunic, phase, banner=banner)


def giant_one(skin, club):
    def one(c, x, y, phase):
        dark = dark_of(skin)
        s = swing(phase)
        for side in (-1, 1):
            c.ellipse(x + side * 9, y + side * s * 3, 4, 5, skin, dark)  # fists
        c.ellipse(x, y + 2, 10, 7, shade(skin, -30), dark, light=30, seed=631)
        c.ellipse(x, y - 3, 5, 5, skin, dark, light=40)
        if club:
            c.line(x + 9, y, x + 12, y - 14, 3, (110, 80, 50, 255))
        eyes(c, x, y - 5, 2, 0.9, (30, 20, 10))
    return one


def horse_one(coat, plume):
    def one(c, x, y, phase):
        dark = dark_of(coat)
        s = swing(phase)
        for k, (dy, side) in enumerate(((-7, -1), (-7, 1), (8, -1), (8, 1))):
            c.ellipse(x + side * 4, y + dy + s * (2 if k in (0, 3) else -2), 1.6, 2.5, shade(coat, -30))
        c.ellipse(x, y + 1, 5, 11, coat, dark, light=30, seed=641)
        c.ellipse(x, y - 12, 2.5, 4, coat, dark)  # head
        c.line(x, y + 11, x + s, y + 16, 2, shade(coat, -50))  # tail
        c.ellipse(x, y + 1, 3.5, 3, (160, 40, 40), (80, 20, 20, 255))  # rider
        c.ellipse(x, y, 2, 2, (150, 150, 160))
        c.ellipse(x, y - 2, 1.2, 1.6, plume)
    return one


def unknown(phase):
    """Stands in for a species whose art another tool makes, until that art is there."""
    c = Canvas(40, 40)
    c.ellipse(20, 20, 14, 14, (120, 120, 120, 200), (60, 60, 60, 255))
    c.line(16, 13, 24, 13, 2, (240, 240, 240, 255))
    c.line(24, 13, 24, 19, 2, (240, 240, 240, 255))
    c.line(24, 19, 20, 22, 2, (240, 240, 240, 255))
    c.ellipse(20, 28, 1.5, 1.5, (240, 240, 240))
    return c


# --- the sheets -----------------------------------------------------------------------------

WALK = ["walk0", "walk1", "walk2", "walk3", "hit"]

# (sheet name, drawing of walk frame 0-3); the hit frame is the first, flushed red.
CREATURES = [
    ("ant7", ant7),
    ("beetle7", beetle7),
    ("beetle2", round_beetle((60, 110, 200), [(-4, -3), (4, -3), (-4, 4), (4, 4)], False)),
    ("beetle8", round_beetle((130, 60, 160), [], True)),
    ("small_beetle7", small_beetle7),
    ("lizard7", lizard7),
    ("lizard2", gecko((230, 140, 50), "dots")),
    ("lizard8", gecko((60, 170, 160), "bands")),
    ("bear", bear((120, 80, 50), (170, 130, 90), 80)),
    ("bear9", bear((40, 36, 40), (240, 230, 210), 80)),
    ("bear9_1", bear((190, 120, 70), (220, 180, 130), 80, scar=True)),
    ("bear2", bear((180, 140, 90), (230, 200, 150), 48)),
    ("bear10", bear((150, 110, 70), (220, 190, 150), 48, scarf=(200, 40, 40))),
    ("mole", mole((70, 64, 72), (240, 140, 150), 48)),
    ("mole8", mole((110, 80, 60), (250, 110, 130), 48)),
    ("mole2", mole((130, 115, 100), (230, 150, 150), 32)),
    ("mole9", mole((200, 170, 120), (230, 150, 150), 32, stripe=(110, 80, 50))),
    ("mole9_1", mole((50, 46, 50), (230, 150, 150), 32, tail_tip=(250, 250, 250))),
    ("rabbit", rabbit((200, 200, 205), 48)),
    ("rabbit8", rabbit((140, 100, 70), 48)),
    ("rabbit2", rabbit((210, 180, 130), 32)),
    ("rabbit9", rabbit((150, 150, 155), 32, ear_tips=(30, 30, 30))),
    ("rabbit9_1", rabbit((245, 245, 240), 32, spots=True, belly=(255, 255, 255))),
    ("rabbit2_1", rabbit((200, 160, 100), 56, hare=True)),
    ("rabbit8_1", rabbit((90, 70, 60), 56, ear_tips=(240, 240, 240), hare=True)),
    ("rock1", pebble((150, 150, 150), None)),
    ("rock12_1", pebble((130, 140, 120), (90, 150, 60))),
    ("rock2", boulder((120, 110, 105), (250, 240, 200))),
    ("rock12_2", boulder((70, 50, 50), (255, 120, 30))),
    ("plasm", plasm((80, 220, 120), (230, 255, 200))),
    ("plasm12", plasm((220, 60, 200), (255, 210, 250))),
    ("space_thing", space_thing((130, 80, 200), (220, 40, 40))),
    ("space_thing12", space_thing((40, 180, 200), (250, 200, 30))),
    ("coward10", coward),
    ("cart", cart),
    ("stalker_stone", stalker_stone),
    ("golem", golem),
    ("boss1", boss1),
    ("boss2", boss2),
    ("boss12", boss12),
    ("skunk2_1", skunk2_1),
    ("wolf2", canine((150, 150, 155), 40)),
    ("wolf10", canine((130, 115, 100), 44, saddle=(70, 60, 55), collar=(200, 40, 40))),
    ("guard2", guard2((70, 130, 60))),
    ("guard10", guard2((170, 50, 40), shield=(200, 170, 60))),
    ("guard_group", group(guard_one((70, 130, 60)))),
    ("guard_group11", group(guard_one((60, 80, 170), banner=(240, 200, 40)))),
    ("giants_group", group(giant_one((190, 140, 100), False))),
    ("giants_group11", group(giant_one((130, 130, 140), True))),
    ("horsemen_group", group(horse_one((150, 100, 60), (240, 240, 240)))),
    ("horsemen_group11", group(horse_one((50, 40, 40), (230, 40, 40)))),
    ("unknown", unknown),
]

BUTTERFLIES = [("butterfly", butterfly((240, 140, 30), (40, 30, 30))),
               ("butterfly8", butterfly((60, 130, 240), (250, 250, 250)))]

# Props: (sheet name, drawing, frame names)
PROPS = [
    ("fort", fort, ["stand", "destroyed"]),
    ("fort_dome", dome, ["dome"]),
    ("castle", castle, ["stand"]),
    ("castle_arrow", arrow, ["arrow"]),
    ("fort_volley", volley, ["volley"]),
    ("fort_line", aim_line, ["line"]),
    ("danger_warning", warning, ["warning"]),
    ("bang", bang, ["bang0", "bang1", "bang2", "bang3"]),
]


def creature(name, walk, extra=(), extra_names=()):
    frames = walk + [hit_copy(walk[0])] + list(extra)
    info = sheet(os.path.join(ART, name + ".png"), frames, 5)
    info["frames"] = WALK + list(extra_names)
    return info


def write_art():
    os.makedirs(ART, exist_ok=True)
    sheets = {}
    for name, draw in CREATURES:
        sheets[name] = creature(name, [draw(p) for p in range(4)])
    for name, draw in BUTTERFLIES:
        sheets[name] = creature(name, [draw(p, False) for p in range(4)], [draw(p, True) for p in range(4)],
                                ["flight%d" % p for p in range(4)])
    leap = hopper_flight(grasshopper7, 2)
    sheets["grasshopper7"] = creature("grasshopper7", [grasshopper7(p) for p in range(4)],
                                      [leap(p) for p in range(4)], ["flight%d" % p for p in range(4)])
    for name, fur in (("mole", (70, 64, 72)), ("mole8", (110, 80, 60))):
        draw = dict(CREATURES)[name]
        ground = mole_ground(fur)
        sheets[name] = creature(name, [draw(p) for p in range(4)], [ground(0), ground(1)], ["ground0", "ground1"])
    for name, draw, names in PROPS:
        sheets[name] = sheet(os.path.join(ART, name + ".png"), [draw(i) for i in range(len(names))])
        sheets[name]["frames"] = names
    sheets["note"] = ("Frames run left to right, then down; every creature faces up (north) at rotation 0. "
                      "flight0-3 play while a hopper is in flight, ground0-1 while a mole is underground.")
    with open(os.path.join(ART, "sheets.json"), "w", newline="\n") as f:
        json.dump(sheets, f, indent=2, sort_keys=True)
        f.write("\n")


# --- sounds ---------------------------------------------------------------------------------------

def write_sounds():
    rate = l1.RATE

    def roar(base_f, grit):
        def sample(t, u):
            env = min(1.0, u * 8) * (1 - u) ** 1.5
            f = base_f * (1 + 0.3 * math.sin(u * math.pi))
            return env * (0.7 * math.sin(2 * math.pi * f * t) + grit * (noise(int(t * rate), 0, 9) - 0.5))
        return sample

    def twang(t, u):  # a bowstring, then the hiss of the volley
        return (1 - u) ** 4 * math.sin(2 * math.pi * 180 * t) + 0.3 * (1 - u) * (noise(int(t * rate), 0, 5) - 0.5)

    def boom(t, u):
        return (1 - u) ** 2 * (0.6 * math.sin(2 * math.pi * (70 - 40 * u) * t) + 0.5 * (noise(int(t * rate), 0, 3) - 0.5))

    def hiss(t, u):  # a cloud of arrows
        return math.sin(u * math.pi) * 0.5 * (noise(int(t * rate), 0, 11) - 0.5)

    old = l1.ART
    l1.ART = ART  # write_wav writes beside the art it was given
    try:
        l1.write_wav("boss1_roar.wav", 0.7, roar(90, 0.6))
        l1.write_wav("boss2_screech.wav", 0.6, roar(420, 0.3))
        l1.write_wav("boss12_hum.wav", 0.6, roar(150, 0.1))
        l1.write_wav("fort_attack.wav", 0.5, twang)
        l1.write_wav("castle_bang.wav", 0.6, boom)
        l1.write_wav("castle_arrows.wav", 0.8, hiss)
    finally:
        l1.ART = old


# The creature gallery's listing: every species in catalogue order, with a level that suits it
# and its sheet ("folder/sheet"; a bare name is one of ours). The fighters' sheets come from
# make_fighter_assets.py; "species/unknown" stands in for any species whose art is missing.
L1 = {"AntNPC": ("level1/ant", 2), "BeetleNPC": ("level1/beetle", 3), "SmallBeetleNPC": ("level1/small_beetle", 1),
      "GrasshopperNPC": ("level1/grasshopper", 2), "LizardNPC": ("level1/lizard", 4), "RavenNPC": ("level1/raven", 6)}
GALLERY = [
    ("AntNPC", None, 2), ("Ant7NPC", "ant7", 2), ("BearNPC", "bear", 5), ("Bear9NPC", "bear9", 5),
    ("Bear9_1NPC", "bear9_1", 5), ("Bear2NPC", "bear2", 3), ("Bear10NPC", "bear10", 3), ("BeetleNPC", None, 3),
    ("Beetle7NPC", "beetle7", 3), ("Beetle2NPC", "beetle2", 2), ("Beetle8NPC", "beetle8", 2),
    ("SmallBeetleNPC", None, 1), ("SmallBeetle7NPC", "small_beetle7", 1), ("ButterflyNPC", "butterfly", 2),
    ("Butterfly8NPC", "butterfly8", 2), ("GrasshopperNPC", None, 2), ("Grasshopper7NPC", "grasshopper7", 2),
    ("LizardNPC", None, 4), ("Lizard7NPC", "lizard7", 4), ("Lizard2NPC", "lizard2", 2), ("Lizard8NPC", "lizard8", 2),
    ("MoleNPC", "mole", 3), ("Mole8NPC", "mole8", 3), ("Mole2NPC", "mole2", 1), ("Mole9NPC", "mole9", 1),
    ("Mole9_1NPC", "mole9_1", 1), ("RabbitNPC", "rabbit", 3), ("Rabbit8NPC", "rabbit8", 3), ("Rabbit2NPC", "rabbit2", 1),
    ("Rabbit9NPC", "rabbit9", 1), ("Rabbit9_1NPC", "rabbit9_1", 1), ("Rabbit2_1NPC", "rabbit2_1", 3),
    ("Rabbit8_1NPC", "rabbit8_1", 3), ("Rock1NPC", "rock1", 1), ("Rock12_1NPC", "rock12_1", 1), ("Rock2NPC", "rock2", 3),
    ("Rock12_2NPC", "rock12_2", 3), ("PlasmNPC", "plasm", 4), ("Plasm12NPC", "plasm12", 4),
    ("SpaceThingNPC", "space_thing", 4), ("SpaceThing12NPC", "space_thing12", 4), ("Coward10NPC", "coward10", 2),
    ("CartNPC", "cart", 5), ("RavenNPC", None, 6), ("StalkerStoneNPC", "stalker_stone", 6), ("GolemNPC", "golem", 6),
    ("Skunk2_1NPC", "skunk2_1", 6), ("WolfNPC", "fighters/wolf", 4), ("Wolf9NPC", "fighters/wolf9", 4),
    ("Wolf9_1NPC", "fighters/wolf9_1", 4), ("Wolf2NPC", "wolf2", 2), ("Wolf10NPC", "wolf10", 2),
    ("GuardNPC", "fighters/guard", 6), ("Guard9NPC", "fighters/guard9", 6), ("Guard9_1NPC", "fighters/guard9_1", 6),
    ("Guard2NPC", "guard2", 3), ("Guard10NPC", "guard10", 3), ("GuardGroupNPC", "guard_group", 4),
    ("GuardGroup11NPC", "guard_group11", 4), ("HedgehogNPC", "fighters/hedgehog", 3),
    ("Hedgehog9NPC", "fighters/hedgehog9", 3), ("Hedgehog9_1NPC", "fighters/hedgehog9_1", 3),
    ("DinoNPC", "fighters/dino", 4), ("Dino11NPC", "fighters/dino11", 4), ("UfoNPC", "fighters/ufo", 4),
    ("Ufo12NPC", "fighters/ufo12", 4), ("GiantNPC", "fighters/giant", 4), ("Giant10NPC", "fighters/giant10", 4),
    ("GiantsGroupNPC", "giants_group", 4), ("GiantsGroup11NPC", "giants_group11", 4),
    ("HorsemanNPC", "fighters/horseman", 4), ("Horseman10NPC", "fighters/horseman10", 4),
    ("Skunk8_1NPC", "fighters/skunk8_1", 5), ("HorsemenGroupNPC", "horsemen_group", 4),
    ("HorsemenGroup11NPC", "horsemen_group11", 4), ("SkunkNPC", "fighters/skunk", 6),
    ("Boss1NPC", "boss1", 6), ("Boss2NPC", "boss2", 6), ("Boss12NPC", "boss12", 6),
]


def write_gallery():
    cells = []
    for species, sheet_name, level in GALLERY:
        if sheet_name is None:
            address = L1[species][0]
        else:
            address = sheet_name if "/" in sheet_name else "species/" + sheet_name
        cells.append({"species": species, "level": level, "sheet": address})
    with open(os.path.join(l1.ROOT, "scenes", "Gallery.json"), "w", newline="\n") as f:
        structures = {"fort": {"sheet": "species/fort", "dome": "species/fort_dome"},
                      "castle": {"sheet": "species/castle", "arrow": "species/castle_arrow",
                                 "warning": "species/danger_warning", "coolDownTime": 8}}
        json.dump({"cells": cells, "structures": structures}, f, indent=1)
        f.write("\n")


def main():
    write_art()
    write_gallery()
    write_sounds()


if __name__ == "__main__":
    main()
