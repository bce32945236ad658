#!/usr/bin/env python3
"""Writes the traps' art and sounds and the trap gallery map.

Under assets/traps/meadow/: the sprite strips of the trap template's parts (gas vent and its
cloud, crystal, bombard with its mark, shell and bang, the eatable marker) and three short
sounds; under assets/traps/<theme>/ the same set recoloured for the other themes (camp, castle,
river, space), which a level's scene file names under "traps". Under assets/maps/: the gallery's tile set TrapGalleryTiles.png/.tsx and the map
TrapGallery.tmx, where every trap is a map object, object layer or group layer with the game's
trap properties, and the castle's danger zone a warning layer and a trigger with "dangerZone",
read by the same import as a level. Standard library only; the canvas, PNG
and XML helpers come from make_level1_assets.py and make_test_map_tiles.py. Run it again after
changing it and commit what it writes. The map's object ids are fixed below."""
import colorsys
import math
import os
import shutil
import struct
import sys
import wave

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_test_map_tiles as base  # noqa: E402
import make_level1_assets as l1  # noqa: E402
from make_free_roaming_maps import warning  # noqa: E402

from make_test_map_tiles import noise, shade, grass  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
MAPS = os.path.join(ROOT, "maps")
THEME = "meadow"
ART = os.path.join(ROOT, "traps", THEME)
# The other themes recolour the meadow set: (hue turn in degrees, saturation and value factors).
THEMES = {
    "camp": (-60, 0.8, 0.9),     # earthy: camps and riders
    "castle": (150, 0.35, 0.85),  # grey stone with a warm glint: castles and fortresses
    "river": (-30, 1.0, 1.0),    # cyan crystals, yellow-green vents: rivers and the deep
    "space": (60, 1.1, 0.9),     # violet crystals, teal vents: space
}
TILE = 32
COLUMNS = 8
W, H = 40, 32
TILESET = "TrapGalleryTiles"
CLEAR = (0, 0, 0, 0)
RATE = 22050
Canvas = l1.Canvas


# --- sprite strips ----------------------------------------------------------------------------

def strip(frames, size):
    c = Canvas(size * len(frames), size)
    for i, draw in enumerate(frames):
        f = Canvas(size, size)
        draw(f)
        c.paste(f, i * size, 0)
    return c


def vent(open_share, puff):
    def draw(c):
        c.ellipse(32, 34, 22, 18, (92, 84, 70), outline=(52, 46, 38), light=1.0, seed=3)
        c.ellipse(32, 33, 14 + 4 * open_share, 10 + 3 * open_share, (40, 52, 30), outline=(28, 34, 22))
        c.ellipse(32, 33, 8 + 4 * open_share, 5 + 3 * open_share, (120, 170, 60, 255))
        for i in range(int(puff * 6)):
            a = i * 1.1
            c.ellipse(32 + math.cos(a) * 9 * puff, 24 - i * 3 * puff, 5 + i, 4 + i, (150, 200, 90, 150))
    return draw


def cloud(c):
    for i, (x, y, r) in enumerate(((64, 64, 44), (40, 56, 26), (88, 58, 28), (60, 86, 30), (84, 84, 24),
                                   (44, 84, 22), (64, 38, 26))):
        c.ellipse(x, y, r, r * 0.9, (140, 196, 80, 110), seed=10 + i)
    c.ellipse(64, 64, 30, 26, (170, 220, 100, 90))


def crystal(glow):
    def draw(c):
        if glow:
            c.ellipse(32, 34, 24 + 6 * glow, 24 + 6 * glow, (140, 220, 255, int(60 * glow)))
        body = shade((90, 160, 220), glow * 40)
        l1.polygon_fill(c, [(32, 6), (44, 24), (40, 54), (24, 54), (20, 24)], body, (30, 60, 110))
        l1.polygon_fill(c, [(32, 6), (36, 24), (32, 52), (24, 24)], shade(body, 35), None)
        l1.polygon_fill(c, [(14, 30), (22, 36), (22, 56), (12, 52)], shade(body, -15), (30, 60, 110))
        l1.polygon_fill(c, [(50, 32), (54, 50), (44, 56), (44, 38)], shade(body, -10), (30, 60, 110))
    return draw


def bombard(c):
    c.ellipse(32, 36, 16, 16, (70, 70, 76), outline=(30, 30, 34), light=1.0, seed=5)
    c.line(32, 36, 32, 6, 12, (54, 54, 60))
    c.line(32, 12, 32, 6, 14, (36, 36, 40))
    c.ellipse(32, 36, 7, 7, (110, 110, 118))


def zone(c):
    for r in range(62, 0, -1):
        a = 40 if r < 56 else 200
        c.ellipse(64, 64, r, r, (230, 40, 30, a))
    c.line(40, 64, 88, 64, 4, (255, 240, 220, 230))
    c.line(64, 40, 64, 88, 4, (255, 240, 220, 230))


def shell(c):
    c.ellipse(12, 12, 9, 9, (30, 30, 34), outline=(10, 10, 12), light=1.0)
    c.ellipse(9, 9, 3, 3, (120, 120, 130))


def bang(step):
    def draw(c):
        r = 14 + step * 10
        c.ellipse(48, 48, r + 6, r + 6, (255, 200, 60, 200 - step * 40))
        c.ellipse(48, 48, r, r, (255, 120, 30, 230 - step * 45))
        c.ellipse(48, 48, max(2, r - 12), max(2, r - 12), (255, 250, 200, 240 - step * 55))
        for i in range(8):
            a = i * math.pi / 4 + step
            c.ellipse(48 + math.cos(a) * (r + 4), 48 + math.sin(a) * (r + 4), 4, 4, (90, 80, 70, 200))
    return draw


def marker(c):
    c.ellipse(12, 12, 11, 11, (200, 30, 30), outline=(90, 10, 10))
    c.line(7, 7, 17, 17, 3, (255, 255, 255))
    c.line(17, 7, 7, 17, 3, (255, 255, 255))


def recolour(canvas, turn, sat, val):
    out = Canvas(canvas.w, canvas.h)
    for y in range(canvas.h):
        for x in range(canvas.w):
            r, g, b, a = canvas.px[y][x]
            if not a:
                continue
            h, s, v = colorsys.rgb_to_hsv(r / 255.0, g / 255.0, b / 255.0)
            r2, g2, b2 = colorsys.hsv_to_rgb((h + turn / 360.0) % 1.0, min(1.0, s * sat), min(1.0, v * val))
            out.px[y][x] = (int(r2 * 255), int(g2 * 255), int(b2 * 255), a)
    return out


SPRITES = {
    "gas_vent.png": lambda: strip([vent(0, 0), vent(0.3, 0), vent(1, 0.6), vent(1, 1)], 64),
    "gas_cloud.png": lambda: strip([cloud], 128),
    "crystal.png": lambda: strip([crystal(0), crystal(0.3), crystal(0.6), crystal(0.9), crystal(1.4)], 64),
    "bombard.png": lambda: strip([bombard], 64),
    "bombard_zone.png": lambda: strip([zone], 128),
    "bombard_shell.png": lambda: strip([shell], 24),
    "bombard_bang.png": lambda: strip([bang(i) for i in range(4)], 96),
    "eatable_marker.png": lambda: strip([marker], 24),
}
# What each theme keeps as it is: the mark of danger and the marker read the same everywhere.
KEEP = ("bombard_zone.png", "eatable_marker.png", "bombard_bang.png")


def write_themes():
    for theme, (turn, sat, val) in sorted(THEMES.items()):
        folder = os.path.join(ROOT, "traps", theme)
        os.makedirs(folder, exist_ok=True)
        for name, make in SPRITES.items():
            c = make()
            (c if name in KEEP else recolour(c, turn, sat, val)).save(os.path.join(folder, name))
        for name in ("bombard_fire.wav", "bombard_bang.wav", "crystal_zone.wav", "gas_puff.wav"):
            shutil.copyfile(os.path.join(ART, name), os.path.join(folder, name))


def write_sprites():
    os.makedirs(ART, exist_ok=True)
    for name, make in SPRITES.items():
        make().save(os.path.join(ART, name))


# --- sounds -----------------------------------------------------------------------------------

def write_wav(name, seconds, sample):
    n = int(RATE * seconds)
    data = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, sample(i / RATE, i / n))) * 26000))
                    for i in range(n))
    with wave.open(os.path.join(ART, name), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data)


def hiss(t):
    return noise(int(t * 9000), int(t * 7000) + 3, 77) * 2 - 1


def write_sounds():
    # A thump with a hollow tail; a low rumbling blast; a glassy rising chime; a swelling hiss.
    write_wav("bombard_fire.wav", 0.35, lambda t, u: (math.sin(2 * math.pi * (90 - 60 * u) * t) * 0.9
                                                      + hiss(t) * 0.3) * (1 - u) ** 2)
    write_wav("bombard_bang.wav", 0.7, lambda t, u: (hiss(t) * 0.8 + math.sin(2 * math.pi * 55 * t) * 0.5)
              * (1 - u) ** 3)
    write_wav("crystal_zone.wav", 0.8, lambda t, u: sum(math.sin(2 * math.pi * f * (1 + u * 0.3) * t)
                                                        for f in (880, 1320, 1760)) / 3 * math.sin(math.pi * u))
    write_wav("gas_puff.wav", 0.9, lambda t, u: hiss(t) * 0.6 * math.sin(math.pi * u) ** 0.5 * (1 - u))


# --- the gallery's tile set -------------------------------------------------------------------

def stone(x, y):
    v = noise(x // 4, y // 4, 31) * 20 + noise(x, y, 32) * 10
    edge = x % 16 == 0 or y % 16 == 0
    return shade((150, 146, 136), v - (30 if edge else 0))


def acid(x, y):
    w = math.sin((x + y * 0.7) * 0.4 + noise(x // 5, y // 5, 41) * 4)
    return shade((110, 200, 40), w * 18 + noise(x, y, 42) * 12)


def hole(x, y):
    d = math.hypot(x - 16, y - 16)
    if d < 7:
        return (30, 60, 16, 255)
    if d < 11:
        return shade((70, 110, 40), -d * 2)
    return acid(x, y)


def floor_mark(color, symbol):
    def pixel(x, y):
        inside = 2 <= x < 30 and 2 <= y < 30
        border = inside and (x < 4 or x >= 28 or y < 4 or y >= 28)
        if not inside:
            return stone(x, y)
        if border:
            return shade(color, -40)
        if symbol(x - 16, y - 16):
            return (250, 250, 250, 255)
        return shade(color, noise(x, y, 51) * 12)
    return pixel


def arrow(x, y):
    return abs(x) + abs(y) < 6 and y < 2 or (abs(x) < 2 and 0 <= y < 8)


def coin(x, y):
    return 5 < math.hypot(x, y) < 8


def shield(x, y):
    return abs(x) < 6 and -6 < y < 3 - abs(x) // 3 + 4 and not (abs(x) < 4 and -4 < y < 2)


def chevrons(x, y):
    return (abs(x) - y) % 8 < 2 and abs(x) < 8 and abs(y) < 8


def eye(x, y):
    return abs(math.hypot(x / 1.6, y) - 4) < 1 or math.hypot(x, y) < 2


def rock(x, y):
    """A boulder on its own: the band's tiles lie over the track."""
    d = math.hypot((x - 16) / 14, (y - 17) / 12)
    if d > 1:
        return CLEAR
    if d > 0.86:
        return (52, 44, 38, 255)
    return shade((168, 150, 128), -(x - 10) * 1.4 - (y - 10) * 1.4 + (noise(x, y, 61) - 0.5) * 24)


def track(x, y):
    rail = x < 3 or x > 28
    sleeper = y % 8 < 3
    if rail:
        return (90, 90, 96, 255)
    return shade((118, 92, 64), -10 if sleeper else 8)


def creature(body, eye_color, size):
    def pixel(x, y):
        d = math.hypot((x - 16) / size, (y - 16) / (size * 0.85))
        if d <= 1:
            if math.hypot(x - 16 - size * 0.35, y - 16 - size * 0.3) < 2.2 or \
                    math.hypot(x - 16 + size * 0.35, y - 16 - size * 0.3) < 2.2:
                return eye_color
            if d > 0.85:
                return shade(body, -70)
            return shade(body, -(x - 10) - (y - 8) + (noise(x, y, 71) - 0.5) * 14)
        return CLEAR
    return pixel


def gate(x, y):
    bar = x % 8 < 4
    frame = y < 4 or y > 27
    if frame:
        return (80, 60, 40, 255)
    return shade((170, 150, 90), 10) if bar else track_dark(x, y)


def track_dark(x, y):
    return shade((60, 50, 40), noise(x, y, 81) * 10)


def fire(x, y):
    d = math.hypot(x - 16, y - 20)
    logs = abs(y - 24) < 3 and abs(x - 16) < 12
    if logs:
        return shade((110, 70, 40), (noise(x, y, 91) - 0.5) * 30)
    flame = math.hypot((x - 16) / 7, (y - 16) / 11)
    if flame < 1:
        return (255, int(220 - flame * 150), int(80 - flame * 70), 255)
    if d < 14:
        return shade((120, 110, 100), -d)
    return grass(x, y, 4)


def base_tile(x, y):
    return shade((64, 64, 70), noise(x, y, 95) * 10)


TILES = [
    ("grass", lambda x, y: grass(x, y, 2)),
    ("stone", stone),
    ("acid", acid),
    ("hole", hole),
    ("speed", floor_mark((60, 110, 210), arrow)),
    ("points", floor_mark((210, 170, 40), coin)),
    ("invulnerability", floor_mark((200, 200, 210), shield)),
    ("level", floor_mark((140, 70, 180), chevrons)),
    ("detector", floor_mark((70, 150, 130), eye)),
    ("rock", rock),
    ("track", track),
    ("dino", creature((70, 150, 60), (250, 230, 40, 255), 14)),
    ("giant", creature((150, 90, 60), (250, 250, 250, 255), 11)),
    ("pass", creature((200, 190, 120), (20, 20, 20, 255), 7)),
    ("gate", gate),
    ("fire", fire),
    ("base", base_tile),
    ("cobbles", base.stone_floor),
    ("warning", warning),
]
GID = {name: i + 1 for i, (name, _) in enumerate(TILES)}


def tileset_pixel(x, y):
    index = (y // TILE) * COLUMNS + x // TILE
    if index >= len(TILES):
        return CLEAR
    return TILES[index][1](x % TILE, y % TILE)


def write_tsx(path):
    rows = (len(TILES) + COLUMNS - 1) // COLUMNS
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<tileset version="%s" tiledversion="%s" name="%s" tilewidth="32" tileheight="32" '
             'tilecount="%d" columns="%d">' % (base.TILED_VERSION + (TILESET, len(TILES), COLUMNS)),
             ' <image source="%s.png" width="%d" height="%d"/>' % (TILESET, COLUMNS * TILE, rows * TILE),
             '</tileset>']
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


# --- the gallery map --------------------------------------------------------------------------
# Left part: the still traps in three rows. Right part: the rockfall strip (x 29-33) and the mob
# chain strip (x 35-39), each the full height of the map, which is the bands' height.

ROCKS = [(30, 2), (32, 7), (31, 12), (29, 17), (33, 21), (30, 26), (32, 30)]
MOBS = [("dino", 36, 3), ("giant", 38, 8), ("pass", 36, 12), ("pass", 38, 14), ("dino", 37, 19),
        ("giant", 36, 24), ("pass", 38, 28)]

# The castle's danger zone (x, y, w, h in tiles), below the effect zones; the castle stands in
# its middle (the scene file places it) and the warning fades in over it every
# CASTLE_INTERVAL seconds.
CASTLE_ZONE = (16, 18, 10, 8)
CASTLE_INTERVAL = 6

# Object ids.
GAS, GAS_ZONE, CRYSTAL, CRYSTAL_ZONE, BOMBARD, BOMBARD_PART = 1, 2, 3, 4, 5, 6
ACID, GEYSER, SPEED, POINTS, SHIELD, LEVEL, DETECTOR, FIREPLACE, FIRE = 7, 8, 9, 10, 11, 12, 13, 14, 15
GATE_PICTURE, GATE_BODY, GATE_CIRCLE, CASTLE_COLLIDER = 16, 17, 18, 19
ROCK_IDS = 20
MOB_IDS = 40


def rows(cell):
    return [[cell(x, y) for x in range(W)] for y in range(H)]


def layer(lid, name, cells, props, indent=1):
    pad = " " * indent
    return (['%s<layer id="%d" name="%s" width="%d" height="%d">' % (pad, lid, name, W, H)]
            + base.properties(props, indent + 1) + base.csv_data(cells, indent + 1) + [pad + "</layer>"])


def tile_object(oid, name, gid, x, y, w=1, h=1, indent=2, kind=None):
    """A tile object: (x, y) is its top-left cell; the editor stores the bottom-left corner."""
    typed = ' type="%s"' % kind if kind else ""
    return ['%s<object id="%d" name="%s"%s gid="%d" x="%d" y="%d" width="%d" height="%d"/>'
            % (" " * indent, oid, name, typed, gid, x * TILE, (y + h) * TILE, w * TILE, h * TILE)]


def classed(lines, kind):
    return [lines[0].replace("<object ", '<object type="%s" ' % kind, 1)] + lines[1:]


def in_castle_zone(x, y):
    x0, y0, w, h = CASTLE_ZONE
    return x0 <= x < x0 + w and y0 <= y < y0 + h


def ground():
    def cell(x, y):
        if x >= 29:
            return GID["track"] if x != 34 else GID["stone"]
        if in_castle_zone(x, y):
            return GID["cobbles"]
        if 2 <= y <= 27 and 1 <= x <= 27:
            return GID["stone"]
        return GID["grass"]
    return rows(cell)


def marks():
    spots = {}
    for dx in range(3):
        for dy in range(2):
            spots[(20 + dx, 3 + dy)] = GID["acid"]
    spots[(25, 4)] = GID["hole"]
    for name, x0 in (("speed", 2), ("points", 7), ("invulnerability", 12), ("level", 17), ("detector", 22)):
        for dx in range(3):
            for dy in range(3):
                spots[(x0 + dx, 12 + dy)] = GID[name]
    return rows(lambda x, y: spots.get((x, y), 0))


def band_tiles(kind):
    if kind == "rock":
        return rows(lambda x, y: GID["rock"] if (x, y) in ROCKS else 0)
    return None


def zone_props(kind, time, value):
    return {"trap_type": "zone", "effect_type": kind, "effect_time": time, "effect_value": value}


def write_map(path):
    o = base.map_object
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<map version="%s" tiledversion="%s" orientation="orthogonal" renderorder="right-down" '
           'width="%d" height="%d" tilewidth="32" tileheight="32" infinite="0" nextlayerid="20" '
           'nextobjectid="%d">' % (base.TILED_VERSION + (W, H, MOB_IDS + len(MOBS))),
           ' <tileset firstgid="1" source="%s.tsx"/>' % TILESET]
    out += layer(1, "Ground", ground(), {"sortingLayer": "layer1"})
    out += layer(2, "Marks", marks(), {"sortingLayer": "layer1", "sortingOrder": 1})

    # Gas vent, crystal and bombard, each eaten from level 3; the acid pool and geyser.
    out += [' <objectgroup id="3" name="Traps">']
    out += base.properties({"sortingLayer": "layer2"}, 2)
    out += o(GAS, "GasTrap", 4, 4, 2, w=1, h=1, props={"trap_type": "GasTrap", "trap_radius": GAS_ZONE})
    out += o(GAS_ZONE, "GasViewZone", 1.5, 1.5, 2, w=6, h=6, shape="ellipse")
    out += o(CRYSTAL, "Crystal", 11, 4, 2, w=1, h=1, props={"trap_type": "crystal", "trap_radius": CRYSTAL_ZONE})
    out += o(CRYSTAL_ZONE, "CrystalViewZone", 8.5, 1.5, 2, w=6, h=6, shape="ellipse")
    out += ['  <object id="%d" name="Bombard" gid="%d" x="%d" y="%d" width="64" height="64">'
            % (BOMBARD, GID["base"], 16 * TILE, 6 * TILE)]
    out += base.properties({"trap_type": "Bombard"}, 3) + ['  </object>']
    out += o(BOMBARD_PART, "BombardBody", 16.25, 4.25, 2, w=1.5, h=1.5, props={"pointer": BOMBARD})
    out += o(ACID, "AcidPool", 20, 3, 2, w=3, h=2, props={"trap_type": "acid"})
    out += o(GEYSER, "AcidGeyser", 25.5, 4.5, 2, shape="point", props={"trap_type": "acidBang"})
    # The effect zones, the player detector and a fireplace.
    out += o(SPEED, "SpeedZone", 2, 12, 2, w=3, h=3, props=zone_props("speed", 2, 50))
    out += o(POINTS, "PointsZone", 7, 12, 2, w=3, h=3, props=zone_props("points", 2, 5))
    out += o(SHIELD, "InvulnerabilityZone", 12, 12, 2, w=3, h=3, props=zone_props("invulnerability", 3, 0))
    out += o(LEVEL, "LevelZone", 17, 12, 2, w=3, h=3, props=zone_props("level", 4, 1))
    out += o(DETECTOR, "PlayerDetector", 22, 12, 2, w=3, h=3,
             props={"trap_type": "PlayerDetector", "isTrigger": True})
    out += classed(o(FIREPLACE, "Fireplace", 2, 19, 2, w=5, h=5, shape="ellipse"), "FireplaceArea")
    out += tile_object(FIRE, "Fire", GID["fire"], 4, 21)
    out += ['  </objectgroup>']

    # The end gate: an object layer; the marker sits on its largest circle.
    out += [' <objectgroup id="4" name="EndGate">']
    out += base.properties({"trap_type": "EndGame", "sortingLayer": "layer2"}, 2)
    out += ['  <object id="%d" name="GatePicture" gid="%d" x="%d" y="%d" width="96" height="96"/>'
            % (GATE_PICTURE, GID["gate"], 11 * TILE, 25 * TILE)]
    out += o(GATE_BODY, "GateBody", 11, 22, 2, w=3, h=3)
    out += o(GATE_CIRCLE, "GateCentre", 11.5, 22.5, 2, w=2, h=2, shape="ellipse")
    out += ['  </objectgroup>']

    # The castle's danger zone, as a castle level carries one: the warning layer faded in
    # before each strike, and the trigger that is the zone itself.
    out += layer(17, "Castle warning", rows(lambda x, y: GID["warning"] if in_castle_zone(x, y) else 0),
                 {"sortingLayer": "layer2", "sortingOrder": 5, "dangerZone": "sprite",
                  "dangerZoneTimeInterval": CASTLE_INTERVAL})
    out += [' <objectgroup id="18" name="Castle">']
    x0, y0, w, h = CASTLE_ZONE
    out += o(CASTLE_COLLIDER, "Castle zone", x0, y0, 2, w=w, h=h, props={"dangerZone": "collider", "isTrigger": True})
    out += [' </objectgroup>']

    # The rockfall: rocks drawn by a tile layer, felt through rectangles.
    out += [' <group id="5" name="Rockfall">']
    out += base.properties({"trap_type": "rockfall"}, 2)
    out += layer(6, "Rocks", band_tiles("rock"), {"sortingLayer": "layer2"}, 2)
    out += ['  <objectgroup id="7" name="RockColliders">']
    for i, (x, y) in enumerate(ROCKS):
        out += o(ROCK_IDS + i, "Rock", x + 0.1, y + 0.15, 3, w=0.8, h=0.75)
    out += ['  </objectgroup>', ' </group>']

    # The mob chain: each mob a rectangle naming its kind and the tile layer that draws it.
    out += [' <group id="8" name="MobChain">']
    out += base.properties({"trap_type": "mobchain"}, 2)
    lid = 9
    for i, (kind, x, y) in enumerate(MOBS):
        out += layer(lid + i, "%s%d" % (kind, i), rows(lambda cx, cy, x=x, y=y, k=kind: GID[k] if (cx, cy) == (x, y)
                                                       else 0), {"sortingLayer": "layer2"}, 2)
    out += ['  <objectgroup id="%d" name="Mobs">' % (lid + len(MOBS))]
    for i, (kind, x, y) in enumerate(MOBS):
        out += o(MOB_IDS + i, kind, x + 0.1, y + 0.1, 3, w=0.8, h=0.8,
                 props={"npcType": kind, "tileset": "%s%d" % (kind, i)})
    out += ['  </objectgroup>', ' </group>']
    out.append("</map>")
    with open(path, "w") as f:
        f.write("\n".join(out) + "\n")


def main():
    write_sprites()
    write_sounds()
    write_themes()
    rows_ = (len(TILES) + COLUMNS - 1) // COLUMNS
    base.write_png(os.path.join(MAPS, TILESET + ".png"), COLUMNS * TILE, rows_ * TILE, tileset_pixel)
    write_tsx(os.path.join(MAPS, TILESET + ".tsx"))
    write_map(os.path.join(MAPS, "TrapGallery.tmx"))


if __name__ == "__main__":
    main()
