#!/usr/bin/env python3
"""Writes the looks of the fifteen playable characters and the things their abilities throw:
assets/characters/<ID>.png (one sheet per character: walk0-3, hit, ability0-3) plus
fireball.png, shock_head.png and sheets.json (frame sizes and order).

Every character grows out of its parent in the evolution tree (the identifier without its last
digit; 100000 grows out of 1): it is drawn with all of its ancestors' features, a little bigger,
and adds one feature of its own. The fire line gets horns and flames, the frost line ice, the
runner line tails, stripes and armour. The ability frames show the character's action.
Standard library only; the canvas comes from make_level1_assets.py. Run it again after changing
it and commit what it writes."""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_level1_assets as l1  # noqa: E402
from make_test_map_tiles import shade  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
ART = os.path.join(ROOT, "characters")
SIZE = 80
CX, CY = 40, 44

CHARACTERS = [1, 11, 12, 111, 112, 121, 1111, 1121, 1211, 11111, 11112, 11211, 11212, 12111, 100000]

# Body colour per character: the fire line warms towards red, the frost line cools to blue,
# the runner line turns green, the ghost goes pale and the golden one is gold.
COLOURS = {
    1: (240, 150, 40), 11: (236, 118, 40), 12: (200, 170, 50),
    111: (228, 84, 36), 112: (150, 150, 200), 121: (140, 176, 60),
    1111: (214, 56, 32), 1121: (110, 150, 220), 1211: (96, 160, 88),
    11111: (196, 30, 30), 11112: (200, 190, 230), 11211: (80, 120, 210), 11212: (120, 190, 235),
    12111: (70, 130, 90), 100000: (246, 200, 60),
}

# What each character does with the ability button (none: the look only).
ACTIONS = {
    111: "fire", 1111: "fire", 11111: "fire", 112: "arc", 1121: "arc", 11212: "arc",
    1211: "shock", 12: "dash", 121: "dash", 11112: "ghost", 11211: "bite", 100000: "burst",
}


def parent(cid):
    return 1 if cid == 100000 else cid // 10


def lineage(cid):
    """The character and its ancestors, the root first."""
    out = [cid]
    while out[-1] != 1:
        out.append(parent(out[-1]))
    return list(reversed(out))


def flame(c, x, y, length, width, angle, hot=(255, 230, 90), warm=(240, 90, 30)):
    """A flame tongue from (x, y) along `angle` (radians, 0 = up)."""
    dx, dy = math.sin(angle), -math.cos(angle)
    c.ellipse(x + dx * length * 0.5, y + dy * length * 0.5, width, length * 0.55, warm, None, angle=angle)
    c.ellipse(x + dx * length * 0.4, y + dy * length * 0.4, width * 0.55, length * 0.35, hot, None, angle=angle)


def crystal(c, x, y, h, w, colour=(200, 240, 255), edge=(60, 110, 170, 255)):
    l1.polygon_fill(c, [(x, y - h), (x + w, y), (x, y + h * 0.4), (x - w, y)], colour + (255,), edge)


class Look:
    """The pose of one frame: where the body is and how big."""

    def __init__(self, cid, phase, action_frame):
        self.cid = cid
        self.depth = len(lineage(cid)) - 1
        self.r = 12 + self.depth * 1.6
        self.phase = phase
        self.action_frame = action_frame  # -1 when walking
        self.colour = COLOURS[cid]
        self.outline = shade(self.colour, -110)


# --- one feature per character, drawn behind (back) or over (front) the body ----------------

def back_features(c, look, chain):
    r, col, out = look.r, look.colour, look.outline
    if 12 in chain:  # runner: a tail
        length = 10 + (6 if 121 in chain else 0)
        c.line(CX, CY + r * 0.7, CX + math.sin(look.phase) * 3, CY + r + length, 3 + (121 in chain), out)
        c.line(CX, CY + r * 0.7, CX + math.sin(look.phase) * 3, CY + r + length - 1, 2 + (121 in chain),
               shade(col, -20))
        if 121 in chain:  # tuft
            c.ellipse(CX + math.sin(look.phase) * 3, CY + r + length, 4, 5, shade(col, 30), out)
    if 11111 in chain:  # fire wings
        for side in (-1, 1):
            for k in range(3):
                flame(c, CX + side * r * 0.7, CY, 14 + k * 3, 4, side * (0.9 + k * 0.35))
    if 1111 in chain:  # a burning tail tip
        flame(c, CX, CY + r * 0.8, 10, 3.5, math.pi)
    if 1211 in chain:  # a shell over the back
        c.ellipse(CX, CY + 3, r * 1.12, r * 1.05, shade(col, -45), out, light=30, seed=7)
        if 12111 in chain:  # spiked armour
            for k in range(7):
                a = math.pi / 2 + (k - 3) * 0.42
                x, y = CX + math.cos(a) * r * 1.1, CY + 3 + math.sin(a) * r * 1.05
                c.line(x, y, x + math.cos(a) * 6, y + math.sin(a) * 6, 3, (70, 70, 80, 255))
    if 112 in chain:  # frost spikes along the back
        n = 3 + (2 if 1121 in chain else 0)
        for k in range(n):
            a = math.pi / 2 + (k - (n - 1) / 2) * 0.4
            crystal(c, CX + math.cos(a) * r * 0.95, CY + math.sin(a) * r * 0.95 + 3, 6, 2.5)
    if 11112 in chain:  # a wisp instead of feet
        for k in range(3):
            c.ellipse(CX + (k - 1) * 5 + math.sin(look.phase + k) * 2, CY + r + 2 + k * 2, 4, 6,
                      (230, 225, 250), None)


def front_features(c, look, chain):
    r, col, out = look.r, look.colour, look.outline
    top = CY - r
    if 11 in chain:  # horns
        for side in (-1, 1):
            c.line(CX + side * r * 0.45, top + 4, CX + side * r * 0.7, top - 5, 3, (250, 240, 210, 255))
            c.line(CX + side * r * 0.7, top - 5, CX + side * r * 0.55, top - 9, 2, (250, 240, 210, 255))
    if 111 in chain:  # flame crest
        n = 3 + (2 if 1111 in chain else 0) + (2 if 11111 in chain else 0)
        for k in range(n):
            flame(c, CX + (k - (n - 1) / 2) * 3, top + 4, 9 + (n - abs(k - (n - 1) / 2)), 2.2,
                  (k - (n - 1) / 2) * 0.18)
    if 1121 in chain:  # crystals on the shoulders
        for side in (-1, 1):
            crystal(c, CX + side * r * 0.85, CY - r * 0.2, 7, 3)
    if 11212 in chain:  # an ice crown
        for k in range(5):
            crystal(c, CX + (k - 2) * 4, top + 1, 6 + (2 - abs(k - 2)) * 2, 2)
    if 121 in chain:  # speed stripes
        for side in (-1, 1):
            for k in range(2 + (1211 in chain)):
                y = CY + k * 4
                c.line(CX + side * r * 0.55, y, CX + side * r * 0.85, y - 2, 1.6, shade(col, -60))
    if 1211 in chain:  # a lightning mark
        pts = [(CX - 3, CY - 2), (CX + 2, CY + 1), (CX - 1, CY + 2), (CX + 3, CY + 7)]
        for a, b in zip(pts, pts[1:]):
            c.line(a[0], a[1], b[0], b[1], 1.8, (255, 240, 80, 255))
    if 11112 in chain:  # a halo
        c.ellipse(CX, top - 6, 8, 2.5, (255, 250, 180), (200, 190, 90, 255))
        c.ellipse(CX, top - 6, 5, 1.2, (0, 0, 0, 0))
    if 100000 in chain:  # a star on the chest and sparkles
        for k in range(5):
            a = -math.pi / 2 + k * 2 * math.pi / 5
            c.line(CX, CY + 4, CX + math.cos(a) * 5, CY + 4 + math.sin(a) * 5, 1.6, (255, 255, 210, 255))


def face(c, look, chain):
    r = look.r
    big_jaws = 11211 in chain
    for side in (-1, 1):
        c.ellipse(CX + side * r * 0.38, CY - r * 0.45, 3.2, 3.2, (250, 250, 250), look.outline)
        iris = (120, 200, 255) if 112 in chain else (255, 120, 40) if 111 in chain else (20, 20, 30)
        c.ellipse(CX + side * r * 0.38, CY - r * 0.52, 1.7, 1.7, iris)
    open_mouth = look.action_frame >= 0 and ACTIONS.get(look.cid) in ("fire", "bite", "arc")
    mouth_w = r * (0.75 if big_jaws else 0.55)
    gape = (2 + look.action_frame % 2 * 3) if open_mouth else 0
    y0 = CY - r * 0.1
    for x in range(int(CX - mouth_w), int(CX + mouth_w) + 1):
        t = (x - CX) / mouth_w
        y = int(y0 + (1 - t * t) * 3)
        for k in range(2 + int(gape * (1 - t * t))):
            c.put(x, y + k, (90, 20, 20, 255))
    if big_jaws or look.depth >= 2:  # teeth
        n = 5 if big_jaws else 2
        for k in range(n):
            x = CX - mouth_w * 0.7 + k * (mouth_w * 1.4 / max(n - 1, 1))
            c.line(x, y0 + 2, x, y0 + 5 + big_jaws * 2, 1.4, (250, 250, 250, 255))
    if big_jaws:  # tusks
        for side in (-1, 1):
            c.line(CX + side * mouth_w, y0 + 1, CX + side * (mouth_w + 2), y0 - 6, 2.4, (250, 245, 220, 255))


def action_overlay(c, look):
    """What the ability frames add in front of or around the body."""
    kind, f, r = ACTIONS.get(look.cid), look.action_frame, look.r
    if kind == "fire":
        for k in range(3):
            flame(c, CX + (k - 1) * 4, CY - r * 0.9, 12 + f * 4, 3, (k - 1) * 0.3)
    elif kind == "arc":
        rad = r + 4 + f * 3
        for k in range(-12, 13):
            a = -math.pi / 2 + k * 0.06
            c.ellipse(CX + math.cos(a) * rad, CY + math.sin(a) * rad, 1.8, 1.8, (170, 220, 255))
    elif kind == "shock":
        rad = r + 3 + f * 4
        for k in range(48):
            a = k * 2 * math.pi / 48
            c.ellipse(CX + math.cos(a) * rad, CY + math.sin(a) * rad, 1.6, 1.6, (255, 240, 120))
    elif kind == "dash":
        for k in range(3):
            x = CX + (k - 1) * 6
            c.line(x, CY + r + 2, x, CY + r + 10 + f * 3, 1.5, (255, 255, 255, 200))
    elif kind == "burst":
        for k in range(12):
            a = k * math.pi / 6 + f * 0.2
            c.line(CX + math.cos(a) * (r + 2), CY + math.sin(a) * (r + 2), CX + math.cos(a) * (r + 6 + f * 3),
                   CY + math.sin(a) * (r + 6 + f * 3), 2, (255, 230, 90, 255))
    elif kind == "ghost":  # the game draws the whole character half transparent meanwhile
        for k in range(3):
            c.ellipse(CX + (k - 1) * (r + 4), CY + r * 0.2 - f, 2.5, 4, (240, 235, 255))
    elif kind == "bite":
        for side in (-1, 1):
            c.line(CX + side * (r + 2), CY - r * 0.3, CX + side * (r + 5 - f), CY - r - 4, 2.5, (255, 255, 255, 220))


def character(cid, phase, action_frame=-1):
    c = l1.Canvas(SIZE, SIZE)
    look = Look(cid, phase * math.pi / 2, action_frame)
    chain = set(lineage(cid))
    r, col, out = look.r, look.colour, look.outline
    stretch = 1.18 if action_frame >= 0 and ACTIONS.get(cid) == "dash" else 1.0
    back_features(c, look, chain)
    swing = math.sin(look.phase) * 3
    if 11112 not in chain:
        for side in (-1, 1):  # feet; the runners' are longer
            c.ellipse(CX + side * r * 0.8, CY + r * 0.55 + side * swing, 4 + look.depth * 0.4,
                      5 + look.depth * 0.4 + (3 if 12 in chain else 0), shade(col, -40), out)
    for side in (-1, 1):  # ears
        c.ellipse(CX + side * r * 0.6, CY - r * 0.85, 3.5, 4.5, col, out)
    c.ellipse(CX, CY, r, r * 0.95 * stretch, col, out, light=40, seed=361 + cid % 97)
    front_features(c, look, chain)
    face(c, look, chain)
    if action_frame >= 0:
        action_overlay(c, look)
    return c


def fireball():
    """One fireball, flying up (the way it is thrown)."""
    c = l1.Canvas(24, 24)
    flame(c, 12, 22, 20, 5.5, 0.0)
    c.ellipse(12, 8, 4, 4, (255, 250, 200))
    return c


def shock_head():
    """The ring that stands around the shockwave character: 4.6 body radii across at scale 1."""
    c = l1.Canvas(96, 96)
    for k in range(96):
        a = k * 2 * math.pi / 96
        for w in range(3):
            c.put(int(48 + math.cos(a) * (45 - w)), int(48 + math.sin(a) * (45 - w)),
                  (255, 240, 120, 200 - w * 50))
    return c


def main():
    os.makedirs(ART, exist_ok=True)
    sheets = {}
    for cid in CHARACTERS:
        walk = [character(cid, p) for p in range(4)]
        frames = walk + [l1.hit_copy(walk[0])] + [character(cid, 0, f) for f in range(4)]
        info = l1.sheet(os.path.join(ART, "%d.png" % cid), frames)
        info_frames = ["walk0", "walk1", "walk2", "walk3", "hit", "ability0", "ability1", "ability2", "ability3"]
        info["frames"] = info_frames
        # What the player's animator plays by its parameters: walking while "Vertical" is not 0,
        # the action while "Ability" is set; walk0 doubles as the portrait.
        info["parameters"] = {"Vertical": info_frames[:4], "Ability": info_frames[5:]}
        info["parent"] = None if cid == 1 else parent(cid)
        info["action"] = ACTIONS.get(cid)
        sheets[str(cid)] = info
    sheets["fireball"] = l1.sheet(os.path.join(ART, "fireball.png"), [fireball()])
    sheets["fireball"]["frames"] = ["fly"]
    sheets["shock_head"] = l1.sheet(os.path.join(ART, "shock_head.png"), [shock_head()])
    sheets["shock_head"]["frames"] = ["ring"]
    sheets["note"] = ("Frames run left to right; every character faces up (north) at rotation 0. "
                      "pixelsPerUnit 20 gives the same world size as Level1's player1 at 16.")
    with open(os.path.join(ART, "sheets.json"), "w", newline="\n") as f:
        json.dump(sheets, f, indent=2, sort_keys=True)
        f.write("\n")


if __name__ == "__main__":
    main()
