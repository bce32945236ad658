#!/usr/bin/env python3
"""Writes the art and sounds of the creatures that fight: spike throwers (hedgehogs, dinosaurs,
saucers), the aiming skunk and its line, guards, wolves, giants and horsemen, each species and
variant with its own sheet, under assets/fighters/, plus sheets.json (frame sizes and order).

Every sheet has the frames walk0..walk3, "aim" (shown while a cycle waits: "Achtung",
"Waiting", "Wait"), "attack" (the strike: "Attack", "Attacking") and "hit" (being eaten).
A variant keeps its family's silhouette and differs in colour, size or a marking. Standard
library only; the canvas comes from make_level1_assets.py. Run it again after changing it
and commit what it writes."""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_level1_assets as l1  # noqa: E402
from make_level1_assets import Canvas, hurt, legs, eyes  # noqa: E402
from make_test_map_tiles import noise  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
ART = os.path.join(ROOT, "fighters")
POSES = ("walk", "walk", "walk", "walk", "aim", "attack")
FRAMES = ["walk0", "walk1", "walk2", "walk3", "aim", "attack", "hit"]


def dark(color, by=60):
    return tuple(max(0, v - by) for v in color[:3]) + (255,)


def light(color, by=60):
    return tuple(min(255, v + by) for v in color[:3]) + (255,)


# --- families: draw(canvas, phase, pose, look); every creature faces up ---------------------------

def hedgehog(c, phase, pose, look):
    body, s = look["body"], look["scale"]
    cx, cy = c.w / 2, c.h / 2 + 2
    spread = 1.35 if pose == "aim" else 1.0
    for i in range(22):
        a = math.pi * (0.15 + 1.7 * i / 21) + math.pi / 2
        r0, r1 = 7 * s, (12 + (i % 2) * 2) * s * spread
        c.line(cx + math.cos(a) * r0, cy + math.sin(a) * r0 * 1.1, cx + math.cos(a) * r1,
               cy + math.sin(a) * r1 * 1.1, 1.3, dark(body, 40))
    legs(c, cx, cy + 2, 5 * s, 4 * s, 2, phase, dark(body, 80), 1.4, 6 * s)
    c.ellipse(cx, cy, 8 * s, 9.5 * s, body, dark(body), light=30, seed=17)
    c.ellipse(cx, cy - 9 * s, 3.5 * s, 4.5 * s, look["face"], dark(look["face"]), light=20)
    c.ellipse(cx, cy - 13.5 * s, 1.3, 1.3, (30, 20, 20))
    eyes(c, cx, cy - 10 * s, 2.0 * s, 0.9, (20, 20, 20))
    if look.get("stripe"):
        c.line(cx, cy - 5 * s, cx, cy + 8 * s, 2.2, look["stripe"])
    if pose == "attack":
        for a in (-14, 0, 14):
            r = math.radians(a - 90)
            c.line(cx + math.cos(r) * 14 * s, cy + math.sin(r) * 14 * s, cx + math.cos(r) * 22 * s,
                   cy + math.sin(r) * 22 * s, 1.6, (240, 230, 200))


def dino(c, phase, pose, look):
    body, s = look["body"], look["scale"]
    cx, cy = c.w / 2, c.h / 2 + 3
    swing = math.sin(phase * math.pi / 2) * 3
    tail = [(cx + swing * (t / 10), cy + 8 * s + t * 1.6 * s) for t in range(10)]
    for i, (x, y) in enumerate(tail):
        c.ellipse(x, y, (4.5 - i * 0.4) * s, 2.2 * s, body, dark(body))
    legs(c, cx, cy + 3, 6 * s, 5 * s, 1, phase, dark(body, 50), 2.6, 6)
    c.ellipse(cx, cy, 7.5 * s, 10 * s, body, dark(body), light=25, seed=29)
    for k in range(4):  # back plates
        c.ellipse(cx, cy - 6 * s + k * 4 * s, 1.6 * s, 1.6 * s, look["plates"])
    head_y = cy - 13 * s - (2 if pose == "aim" else 0)
    c.ellipse(cx, head_y, 5 * s, 6 * s, body, dark(body), light=20)
    eyes(c, cx, head_y - 2 * s, 2.8 * s, 1.0, (250, 230, 60))
    if pose in ("aim", "attack"):
        c.ellipse(cx, head_y - 5.5 * s, 2.8 * s, 1.6 * s, (200, 40, 40))
    if pose == "attack":
        for a in (-29, 0, 29):
            r = math.radians(a - 90)
            c.line(cx + math.cos(r) * 12 * s, head_y + math.sin(r) * 6 * s, cx + math.cos(r) * 21 * s,
                   head_y + math.sin(r) * 15 * s, 1.6, (240, 230, 200))


def ufo(c, phase, pose, look):
    body, s = look["body"], look["scale"]
    cx, cy = c.w / 2, c.h / 2
    c.ellipse(cx, cy, 15 * s, 15 * s, body, dark(body), light=35, seed=41)
    c.ellipse(cx, cy, 11 * s, 11 * s, dark(body, 25))
    c.ellipse(cx, cy, 7 * s, 7 * s, look["dome"], dark(look["dome"]), light=50)
    for i in range(8):
        a = i * math.pi / 4 + phase * math.pi / 8
        on = (i + phase) % 2 == 0 or pose == "attack"
        colour = (255, 80, 60) if pose != "walk" and on else (255, 240, 120) if on else (90, 90, 60)
        c.ellipse(cx + math.cos(a) * 13 * s, cy + math.sin(a) * 13 * s, 1.5, 1.5, colour)
    if pose == "aim":
        c.line(cx, cy - 8 * s, cx, cy - 16 * s, 1.2, (120, 255, 120))
    if pose == "attack":
        c.line(cx, cy - 8 * s, cx, cy - 22 * s, 2.0, (255, 80, 60))


def skunk(c, phase, pose, look):
    s = look["scale"]
    cx, cy = c.w / 2, c.h / 2 + 1
    black, white = look["body"], look["stripe"]
    swing = math.sin(phase * math.pi / 2) * 2
    tail_up = 4 if pose in ("aim", "attack") else 0
    c.ellipse(cx + swing, cy + 13 * s - tail_up, 7 * s, 8 * s, black, dark(black, 20), seed=53)
    c.line(cx + swing, cy + 7 * s - tail_up, cx + swing, cy + 19 * s - tail_up, 3.0, white)
    legs(c, cx, cy, 5 * s, 4 * s, 2, phase, (20, 20, 20, 255), 1.6, 7 * s)
    c.ellipse(cx, cy, 6.5 * s, 9 * s, black, dark(black, 20), light=15)
    c.line(cx, cy - 8 * s, cx, cy + 8 * s, 2.4, white)
    c.ellipse(cx, cy - 10 * s, 4.5 * s, 4.5 * s, black, dark(black, 20))
    c.line(cx, cy - 14 * s, cx, cy - 8 * s, 1.4, white)
    eyes(c, cx, cy - 11 * s, 2.0 * s, 0.9, (240, 60, 60) if pose != "walk" else (240, 240, 240))
    if pose == "attack":
        for k in range(3):
            c.ellipse(cx + (k - 1) * 5, cy - 18 * s, 2.2, 2.2, (170, 200, 60, 200))


def guard(c, phase, pose, look):
    s = look["scale"]
    cx, cy = c.w / 2, c.h / 2 + 2
    coat, helmet = look["body"], look["helmet"]
    step = math.sin(phase * math.pi / 2) * 3
    for side in (-1, 1):  # boots
        c.ellipse(cx + side * 3.5 * s, cy + 7 * s + side * step, 2.2 * s, 3.0 * s, (50, 40, 30))
    c.ellipse(cx, cy, 11 * s, 6.5 * s, coat, dark(coat), light=25, seed=67)
    c.ellipse(cx, cy - 1, 5.5 * s, 5.5 * s, helmet, dark(helmet), light=45)
    c.ellipse(cx, cy - 1, 1.6 * s, 1.6 * s, light(helmet, 80))
    # The spear in the right hand: raised while waiting, thrust while striking.
    reach = {"walk": 12, "aim": 8, "attack": 22}[pose]
    tip_y = cy - 3 - reach * s
    c.line(cx + 8 * s, cy + 6 * s - (reach - 12) * 0.3 * s, cx + 8 * s, tip_y, 1.6, (120, 90, 50))
    c.ellipse(cx + 8 * s, tip_y, 1.5 * s, 2.6 * s, (210, 210, 220), (120, 120, 130))
    c.ellipse(cx - 9 * s, cy - 1, 3.2 * s, 4.2 * s, look["shield"], dark(look["shield"]))
    if pose == "attack":
        for a in (-25, 25):
            r = math.radians(a - 90)
            c.line(cx, cy - 4, cx + math.cos(r) * 22 * s, cy - 4 + math.sin(r) * 22 * s, 1.0, (255, 240, 200, 160))


def wolf(c, phase, pose, look):
    fur, s = look["body"], look["scale"]
    cx, cy = c.w / 2, c.h / 2 + 2
    crouch = 0.85 if pose == "aim" else 1.0
    stretch = 1.2 if pose == "attack" else 1.0
    swing = math.sin(phase * math.pi / 2) * 2.5
    c.line(cx, cy + 9 * s, cx + swing, cy + 19 * s, 3.0 * s, dark(fur, 20))
    legs(c, cx, cy + 1, 4 * s, 5 * s * stretch, 2, phase, dark(fur, 70), 1.8, 9 * s * stretch)
    c.ellipse(cx, cy, 5.5 * s * crouch, 10 * s * stretch, fur, dark(fur), light=25, seed=79)
    head_y = cy - 11 * s * stretch
    c.ellipse(cx, head_y, 4.5 * s, 5 * s, fur, dark(fur), light=20)
    c.ellipse(cx, head_y - 5 * s, 2.2 * s, 3 * s, light(fur, 30), dark(fur))
    for side in (-1, 1):
        c.line(cx + side * 2.5 * s, head_y - 2 * s, cx + side * 4.5 * s, head_y - 6 * s, 2.0, dark(fur, 30))
    eyes(c, cx, head_y - 1.5 * s, 2.0 * s, 0.9, (255, 220, 60) if pose != "walk" else (230, 230, 200))
    if look.get("marking"):
        c.ellipse(cx, cy - 2 * s, 2.5 * s, 4 * s, look["marking"])


def giant(c, phase, pose, look):
    skin, s = look["skin"], look["scale"]
    cx, cy = c.w / 2, c.h / 2 + 2
    step = math.sin(phase * math.pi / 2) * 4
    for side in (-1, 1):
        c.ellipse(cx + side * 6 * s, cy + 9 * s + side * step, 3.8 * s, 5 * s, (70, 50, 35))
    raise_ = {"walk": 0, "aim": 6, "attack": -4}[pose]
    for side in (-1, 1):  # fists
        c.ellipse(cx + side * 16 * s, cy - 3 * s - raise_ * s, 4 * s, 4 * s, skin, dark(skin))
    c.ellipse(cx, cy, 15 * s, 9 * s, look["tunic"], dark(look["tunic"]), light=30, seed=83)
    c.ellipse(cx, cy - 1, 7 * s, 7 * s, skin, dark(skin), light=35)
    eyes(c, cx, cy - 5 * s, 2.5 * s, 1.0, (30, 30, 30))
    if pose == "attack":
        for r in (19, 23):
            for i in range(24):
                a = i * math.pi / 12
                c.put(int(cx + math.cos(a) * r * s), int(cy + math.sin(a) * r * s), (230, 210, 160, 200))


def horseman(c, phase, pose, look):
    horse, s = look["horse"], look["scale"]
    cx, cy = c.w / 2, c.h / 2 + 2
    gallop = 1.25 if pose == "attack" else 1.0
    legs(c, cx, cy, 5 * s, 6 * s * gallop, 2, phase, dark(horse, 60), 2.2, 16 * s)
    swing = math.sin(phase * math.pi / 2) * 2
    c.line(cx, cy + 13 * s, cx + swing, cy + 21 * s, 2.6, dark(horse, 50))
    c.ellipse(cx, cy, 6.5 * s, 14 * s, horse, dark(horse), light=25, seed=97)
    c.ellipse(cx, cy - 16 * s, 3.5 * s, 6 * s, horse, dark(horse), light=20)
    c.line(cx, cy - 20 * s, cx, cy - 6 * s, 2.0, dark(horse, 70))  # mane
    c.ellipse(cx, cy - 1 * s, 8 * s, 4.5 * s, look["cloak"], dark(look["cloak"]), light=25)
    c.ellipse(cx, cy - 2 * s, 3.8 * s, 3.8 * s, look["rider"], dark(look["rider"]), light=40)
    if look.get("stripe"):
        c.line(cx, cy - 10 * s, cx, cy + 12 * s, 2.0, look["stripe"])
    if pose != "walk":
        c.line(cx + 7 * s, cy, cx + 7 * s, cy - (20 if pose == "attack" else 12) * s, 1.4, (200, 200, 210))


# Each species: (sheet name, family, frame size, look). A variant names its base's family and
# changes the look.
SPECIES = [
    ("hedgehog", hedgehog, 48, dict(body=(120, 85, 55), face=(200, 170, 130), scale=1.0)),
    ("hedgehog9", hedgehog, 48, dict(body=(70, 60, 60), face=(170, 150, 130), scale=1.15)),
    ("hedgehog9_1", hedgehog, 48, dict(body=(120, 85, 55), face=(200, 170, 130), scale=1.0,
                                       stripe=(240, 240, 230))),
    ("dino", dino, 64, dict(body=(90, 150, 70), plates=(210, 180, 60), scale=1.0)),
    ("dino11", dino, 64, dict(body=(170, 70, 60), plates=(60, 40, 40), scale=1.2)),
    ("ufo", ufo, 48, dict(body=(150, 155, 170), dome=(120, 190, 240), scale=1.0)),
    ("ufo12", ufo, 48, dict(body=(110, 115, 130), dome=(120, 240, 120), scale=1.0)),
    ("skunk", skunk, 48, dict(body=(35, 35, 40), stripe=(240, 240, 240), scale=1.1)),
    ("guard", guard, 48, dict(body=(60, 80, 150), helmet=(160, 160, 170), shield=(150, 40, 40), scale=1.0)),
    ("guard9", guard, 48, dict(body=(60, 80, 150), helmet=(220, 180, 60), shield=(220, 180, 60), scale=1.0)),
    ("guard9_1", guard, 48, dict(body=(40, 110, 60), helmet=(160, 160, 170), shield=(40, 40, 40), scale=1.0)),
    ("wolf", wolf, 48, dict(body=(130, 130, 140), scale=1.0)),
    ("wolf9", wolf, 48, dict(body=(45, 45, 50), scale=1.1)),
    ("wolf9_1", wolf, 48, dict(body=(130, 130, 140), scale=1.0, marking=(240, 240, 240))),
    ("giant", giant, 64, dict(skin=(210, 160, 120), tunic=(120, 90, 50), scale=1.0)),
    ("giant10", giant, 64, dict(skin=(210, 160, 120), tunic=(50, 80, 150), scale=1.12)),
    ("horseman", horseman, 64, dict(horse=(130, 90, 50), cloak=(110, 40, 40), rider=(200, 170, 130), scale=1.0)),
    ("horseman10", horseman, 64, dict(horse=(60, 45, 35), cloak=(40, 40, 120), rider=(200, 170, 130),
                                      scale=1.1)),
    ("skunk8_1", horseman, 64, dict(horse=(35, 35, 40), cloak=(35, 35, 40), rider=(240, 240, 240),
                                    scale=1.1, stripe=(240, 240, 240))),
]


def species_sheet(name, draw, size, look):
    frames = []
    for i, pose in enumerate(POSES):
        c = Canvas(size, size)
        draw(c, i % 4, pose, look)
        frames.append(c)
    hit = Canvas(size, size)
    draw(hit, 0, "walk", look)
    hurt(hit)
    frames.append(hit)
    info = l1.sheet(os.path.join(ART, name + ".png"), frames)
    info["frames"] = FRAMES
    return info


def spike():
    c = Canvas(16, 16)
    c.line(8, 2, 8, 14, 2.0, (230, 220, 190))
    c.line(8, 2, 8, 6, 1.0, (255, 255, 245))
    return c


def bang(frame):
    c = Canvas(32, 32)
    r = 9 + frame * 4
    for i in range(12):
        a = i * math.pi / 6 + frame * 0.2
        c.line(16, 16, 16 + math.cos(a) * r, 16 + math.sin(a) * r * (1.0 if i % 2 else 0.7), 2.4,
               (250, 200 - frame * 60, 40, 230))
    c.ellipse(16, 16, 5 + frame * 2, 5 + frame * 2, (255, 250, 200), (250, 150, 40))
    return c


def line_bar():
    # One unit wide and tall at 32 pixels a unit; the line scales it along its length.
    c = Canvas(32, 32)
    for y in range(32):
        for x in range(8, 24):
            shade = 220 - abs(x - 16) * 6 + int(noise(x, y, 5) * 10)
            c.put(x, y, (shade, 60, 40, 255))
    return c


def line_middle():
    c = Canvas(32, 32)
    c.ellipse(16, 16, 10, 10, (255, 90, 60, 0), (255, 90, 60))
    c.line(16, 4, 16, 28, 1.4, (255, 90, 60))
    c.line(4, 16, 28, 16, 1.4, (255, 90, 60))
    return c


def write_art():
    os.makedirs(ART, exist_ok=True)
    sheets = {}
    for name, draw, size, look in SPECIES:
        sheets[name] = species_sheet(name, draw, size, look)
    sheets["spike"] = l1.sheet(os.path.join(ART, "spike.png"), [spike()])
    sheets["spike"]["frames"] = ["spike"]
    sheets["bang"] = l1.sheet(os.path.join(ART, "bang.png"), [bang(0), bang(1), bang(2)])
    sheets["bang"]["frames"] = ["bang0", "bang1", "bang2"]
    sheets["attack_line"] = l1.sheet(os.path.join(ART, "attack_line.png"), [line_bar(), line_middle()])
    sheets["attack_line"]["frames"] = ["bar", "middle"]
    sheets["note"] = ("Frames run left to right; every creature faces up (north) at rotation 0. "
                      "Creature sheets: walk0-3, aim, attack, hit.")
    with open(os.path.join(ART, "sheets.json"), "w", newline="\n") as f:
        json.dump(sheets, f, indent=2, sort_keys=True)
        f.write("\n")


def write_sounds():
    l1.ART = ART  # write_wav writes into the art folder

    def swish(t, u):  # the guard's spear: a falling hiss and a knock
        hiss = (noise(int(t * l1.RATE), 3, 11) - 0.5) * (1 - u) ** 2 * 0.8
        knock = math.sin(2 * math.pi * 140 * t) * (1 - min(1, abs(u - 0.7) * 8)) * 0.6 if u > 0.6 else 0
        return hiss + knock

    def stomp(t, u):  # the giant: a deep thud and rumble
        return (1 - u) ** 2 * (0.8 * math.sin(2 * math.pi * (60 - 30 * u) * t) +
                               0.3 * (noise(int(t * l1.RATE / 8), 1, 13) - 0.5))

    def prickle(t, u):  # the hedgehog's throw: three quick zips
        part = u * 3 % 1.0
        return (1 - part) ** 2 * 0.6 * math.sin(2 * math.pi * (900 + 600 * part) * t)

    def boom(t, u):  # the skunk's bangs: crackling pops
        pop = 1.0 if int(u * 9) % 2 == 0 else 0.3
        return pop * (1 - u) * (noise(int(t * l1.RATE / 2), 2, 17) - 0.5) * 1.6

    l1.write_wav("guard_attack.wav", 0.35, swish)
    l1.write_wav("giant_stomp.wav", 0.5, stomp)
    l1.write_wav("hedgehog_attack.wav", 0.3, prickle)
    l1.write_wav("skunk_bang.wav", 0.6, boom)


def main():
    write_art()
    write_sounds()


if __name__ == "__main__":
    main()
