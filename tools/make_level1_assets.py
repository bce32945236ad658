#!/usr/bin/env python3
"""Writes Level1's map and art: the meadow tile set (assets/maps/Level1Tiles.png/.tsx), the map
assets/maps/Level1.tmx, and under assets/level1/ the creature and player sprite sheets, the
eatable marker, the pick-up icons, three short sounds and sheets.json (frame sizes and order).
Standard library only; the PNG writer and the editor-layout XML helpers come from
make_test_map_tiles.py. Run it again after changing it and commit what it writes. The map's
object ids are fixed below (see PICK-UPS)."""
import json
import math
import os
import struct
import sys
import wave

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_test_map_tiles as base  # noqa: E402

from make_test_map_tiles import noise, shade, grass, sand, dirt, water  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
MAPS = os.path.join(ROOT, "maps")
ART = os.path.join(ROOT, "level1")
TILE = 32
COLUMNS = 8
MAP_W = MAP_H = 32
TILESET = "Level1Tiles"
TILED_VERSION = base.TILED_VERSION
CLEAR = (0, 0, 0, 0)


# --- a small canvas for sprites and composite tiles ------------------------------------------

class Canvas:
    def __init__(self, w, h, fill=CLEAR):
        self.w, self.h = w, h
        self.px = [[fill] * w for _ in range(h)]

    def put(self, x, y, c):
        if len(c) == 3:
            c = c + (255,)
        if 0 <= x < self.w and 0 <= y < self.h and c[3] > 0:
            if c[3] >= 255:
                self.px[y][x] = c
            else:  # blend over what is there
                r, g, b, a = self.px[y][x]
                t = c[3] / 255.0
                na = max(a, c[3])
                self.px[y][x] = (int(r + (c[0] - r) * t), int(g + (c[1] - g) * t), int(b + (c[2] - b) * t), na)

    def ellipse(self, cx, cy, rx, ry, color, outline=None, light=0, angle=0.0, seed=0):
        """Filled ellipse, optionally rotated (radians) and lit from the top left."""
        ca, sa = math.cos(angle), math.sin(angle)
        r = int(max(rx, ry)) + 2
        for y in range(int(cy) - r, int(cy) + r + 1):
            for x in range(int(cx) - r, int(cx) + r + 1):
                dx, dy = x + 0.5 - cx, y + 0.5 - cy
                u, v = (dx * ca + dy * sa) / rx, (-dx * sa + dy * ca) / ry
                d = u * u + v * v
                if d > 1.0:
                    continue
                if outline and d > 0.78 - 0.6 / max(rx, ry):
                    self.put(x, y, outline)
                else:
                    lit = (-u * 0.6 - v * 0.8) * light + (noise(x, y, seed) - 0.5) * 10 if light or seed else 0
                    self.put(x, y, shade(color, lit) if lit else color)

    def line(self, x0, y0, x1, y1, width, color):
        steps = int(max(abs(x1 - x0), abs(y1 - y0)) * 2) + 1
        r = width / 2.0
        for s in range(steps + 1):
            t = s / steps
            x, y = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
            for yy in range(int(y - r) - 1, int(y + r) + 2):
                for xx in range(int(x - r) - 1, int(x + r) + 2):
                    if (xx + 0.5 - x) ** 2 + (yy + 0.5 - y) ** 2 <= r * r + 0.25:
                        self.put(xx, yy, color)

    def paste(self, other, ox, oy):
        for y in range(other.h):
            for x in range(other.w):
                if other.px[y][x][3]:
                    self.px[oy + y][ox + x] = other.px[y][x]

    def save(self, path):
        base.write_png(path, self.w, self.h, lambda x, y: self.px[y][x])


def polygon_fill(canvas, points, color, outline):
    inside = base.polygon_inside(points, color, outline)
    for y in range(canvas.h):
        for x in range(canvas.w):
            c = inside(x, y)
            if c:
                canvas.put(x, y, c)


# --- meadow tiles ------------------------------------------------------------------------------

def meadow(x, y, seed=1):
    return grass(x, y, seed)


def flowers(petal, seed):
    return base.flowers(petal, seed, count=4, margin=4)


def clover(x, y):
    if noise(x // 3, y // 3, 17) > 0.7 and (x + y) % 3:
        return shade((60, 150, 70), (noise(x, y, 18) - 0.5) * 20)
    return grass(x, y, 16)


def tile_canvas(under=grass, seed=1):
    c = Canvas(TILE, TILE)
    for y in range(TILE):
        for x in range(TILE):
            c.px[y][x] = under(x, y, seed) if under is grass else under(x, y)
    return c


def canvas_tile(draw, under=grass, seed=1):
    c = tile_canvas(under, seed)
    draw(c)
    return lambda x, y: c.px[y][x]


ROCK = [(6, 8), (16, 3), (27, 7), (29, 19), (22, 29), (9, 28), (3, 18)]
OCTAGON = [(9, 3), (23, 3), (29, 9), (29, 23), (23, 29), (9, 29), (3, 23), (3, 9)]
THORNS = [(16, 2), (26, 6), (30, 16), (26, 26), (16, 30), (6, 26), (2, 16), (6, 6)]


def draw_rock(c):
    polygon_fill(c, ROCK, (128, 124, 118), (64, 62, 60, 255))
    c.line(11, 12, 17, 9, 1.2, (170, 168, 160, 255))


def draw_boulder(c):
    c.ellipse(16, 17, 11, 10, (118, 112, 104), (58, 56, 54, 255), light=40, seed=62)


def draw_hedge(c):
    for i, (cx, cy) in enumerate(((8, 12), (16, 9), (24, 12), (7, 20), (16, 21), (25, 20))):
        c.ellipse(cx, cy, 8, 8, (46, 110, 44), (24, 64, 26, 255), light=30, seed=70 + i)
    for cx, cy in ((11, 13), (20, 18)):
        c.ellipse(cx, cy, 1.5, 1.5, (200, 40, 50))


def draw_puddle(c):
    c.ellipse(16, 16, 14, 12, (96, 70, 44), (70, 50, 30, 255), light=12, seed=80)
    c.ellipse(13, 13, 6, 4, (126, 100, 70))


def draw_log(left):
    def draw(c):
        for y in range(8, 24):
            for x in range(TILE):
                ring = math.sin((y - 8) * 0.9 + (x if left else x + 32) * 0.15)
                c.put(x, y, shade((134, 90, 50), ring * 14 - abs(y - 16) * 2))
        for x in range(TILE):
            c.put(x, 8, (80, 52, 28, 255))
            c.put(x, 23, (70, 44, 24, 255))
        if left:
            c.ellipse(3, 16, 3, 8, (196, 160, 110), (110, 76, 40, 255))
            c.ellipse(3, 16, 1.5, 4, (160, 120, 80))
        else:
            c.ellipse(29, 16, 3, 8, (196, 160, 110), (110, 76, 40, 255))
            c.ellipse(29, 16, 1.5, 4, (160, 120, 80))
    return draw


def draw_thorns(c):
    polygon_fill(c, THORNS, (104, 82, 58), (56, 40, 28, 255))
    for i in range(10):
        a = i * math.pi / 5
        c.line(16, 16, 16 + math.cos(a) * 13, 16 + math.sin(a) * 13, 1.0, (70, 50, 30, 255))
        c.ellipse(16 + math.cos(a + 0.3) * 9, 16 + math.sin(a + 0.3) * 9, 1.2, 1.2, (200, 200, 210))


def draw_trunk(c):
    c.ellipse(16, 16, 8, 8, (110, 76, 44), (60, 40, 22, 255), light=20, seed=90)
    c.ellipse(16, 16, 4, 4, (150, 110, 70))


def draw_icon(kind):
    """The pick-up icons, each about 20 px across in the middle of its tile."""
    def draw(c):
        if kind == "berry":  # points
            for dx, dy in ((-4, 2), (4, 2), (0, -4)):
                c.ellipse(16 + dx, 17 + dy, 5.5, 5.5, (196, 30, 60), (110, 10, 30, 255), light=50)
            c.line(16, 9, 18, 5, 2, (60, 120, 40, 255))
        elif kind == "mushroom":  # speed
            c.ellipse(16, 21, 4, 6, (236, 226, 204), (150, 140, 120, 255))
            c.ellipse(16, 14, 10, 7, (230, 120, 20), (130, 60, 10, 255), light=40)
            for dx, dy in ((-5, -1), (3, -3), (5, 2)):
                c.ellipse(16 + dx, 14 + dy, 1.6, 1.4, (255, 244, 200))
        elif kind == "dewdrop":  # invulnerability
            c.ellipse(16, 18, 8, 8, (120, 200, 250), (40, 90, 170, 255), light=60)
            for y in range(5, 12):
                half = (y - 4) * 0.9
                for x in range(int(16 - half), int(16 + half) + 1):
                    c.put(x, y, (130, 206, 250, 255))
            c.ellipse(13, 16, 2, 3, (235, 250, 255))
        elif kind == "acorn":  # level
            c.ellipse(16, 19, 7, 8, (230, 170, 40), (140, 90, 10, 255), light=50)
            c.ellipse(16, 11, 9, 4, (120, 80, 40), (70, 44, 20, 255))
            c.line(16, 7, 17, 4, 2, (70, 44, 20, 255))
        elif kind == "nectar":  # a flower drawn flat on the grass, touched through a shape over it
            for i in range(5):
                a = i * 2 * math.pi / 5 - math.pi / 2
                c.ellipse(16 + math.cos(a) * 6, 16 + math.sin(a) * 6, 4.5, 4.5, (170, 110, 230), (100, 60, 150, 255))
            c.ellipse(16, 16, 3.5, 3.5, (250, 210, 60), (180, 130, 20, 255))
    return draw


def canopy_pixel(x, y):
    """One 96 px tree top, cut into 3 x 3 tiles; transparent outside the leaves."""
    cx = cy = 48
    d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
    wobble = 40 + 4 * math.sin(math.atan2(y - cy, x - cx) * 7) + 2 * math.sin(math.atan2(y - cy, x - cx) * 13)
    if d > wobble:
        return CLEAR
    clump = noise(x // 5, y // 5, 95)
    light = -((x - cx) * 0.5 + (y - cy) * 0.7) / 40.0 * 30
    col = shade((44, 118, 48), light + (clump - 0.5) * 30 + (noise(x, y, 96) - 0.5) * 12)
    if d > wobble - 2:
        col = (22, 66, 28, 255)
    return col


def canopy_tile(i):
    ox, oy = (i % 3) * TILE, (i // 3) * TILE
    return lambda x, y: canopy_pixel(ox + x, oy + y)


def rect(x, y, w, h):
    return ("rect", x, y, w, h)


def ellipse(x, y, w, h):
    return ("ellipse", x, y, w, h)


# (name, pixel function, collision shape in tile pixels or None)
TILES = [
    ("grass", lambda x, y: meadow(x, y, 1), None),
    ("yellow flowers", flowers((250, 240, 200, 255), 2), None),
    ("blue flowers", flowers((120, 150, 240, 255), 3), None),
    ("clover", clover, None),
    ("dirt", dirt, None),
    ("sand", sand, None),
    ("water", water, rect(0, 0, 32, 32)),
    ("rock", canvas_tile(draw_rock), ("polygon", ROCK)),
    ("boulder", canvas_tile(draw_boulder), ellipse(5, 7, 22, 20)),
    ("hedge", canvas_tile(draw_hedge), rect(0, 3, 32, 26)),
    ("puddle", canvas_tile(draw_puddle), ellipse(2, 4, 28, 24)),
    ("log left", canvas_tile(draw_log(True)), rect(0, 8, 32, 16)),
    ("log right", canvas_tile(draw_log(False)), rect(0, 8, 32, 16)),
    ("thorns", canvas_tile(draw_thorns), ("polygon", THORNS)),
    ("trunk", canvas_tile(draw_trunk), ellipse(8, 8, 16, 16)),
    ("sand dirt", lambda x, y: sand(x, y) if noise(x // 4, y // 4, 23) > 0.5 else dirt(x, y), None),
] + [("canopy %d" % i, canopy_tile(i), None) for i in range(9)] + [
    ("berry", canvas_tile(draw_icon("berry"), lambda x, y: CLEAR), ellipse(6, 6, 20, 20)),
    ("mushroom", canvas_tile(draw_icon("mushroom"), lambda x, y: CLEAR), ellipse(6, 6, 20, 20)),
    ("dewdrop", canvas_tile(draw_icon("dewdrop"), lambda x, y: CLEAR), ellipse(6, 6, 20, 20)),
    ("acorn", canvas_tile(draw_icon("acorn"), lambda x, y: CLEAR), ellipse(6, 6, 20, 20)),
    ("nectar flower", canvas_tile(draw_icon("nectar"), lambda x, y: CLEAR), None),
    ("empty", lambda x, y: CLEAR, None),
    ("empty 2", lambda x, y: CLEAR, None),
]
T = {name: i for i, (name, _, _) in enumerate(TILES)}
assert len(TILES) % COLUMNS == 0


def tileset_pixel(x, y):
    return TILES[(y // TILE) * COLUMNS + x // TILE][1](x % TILE, y % TILE)


def write_tsx(path):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<tileset version="%s" tiledversion="%s" name="%s" tilewidth="%d" tileheight="%d" '
             'tilecount="%d" columns="%d">' % (TILED_VERSION + (TILESET, TILE, TILE, len(TILES), COLUMNS)),
             ' <image source="%s.png" width="%d" height="%d"/>' % (TILESET, COLUMNS * TILE,
                                                                   len(TILES) // COLUMNS * TILE)]
    for i, (_, _, shape) in enumerate(TILES):
        if not shape:
            continue
        lines += [' <tile id="%d">' % i, '  <objectgroup draworder="index" id="2">']
        lines += base.shape_object(shape, 1, 3)
        lines += ["  </objectgroup>", " </tile>"]
    lines.append("</tileset>")
    with open(path, "w", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


# --- the map -------------------------------------------------------------------------------------

# Routes of the dirt paths in tile coordinates.
PATH_WEST_EAST = [(0, 9.5), (6.5, 10.5), (12.5, 12.5), (17.5, 12.5), (22.5, 15.5), (31.9, 16.5)]
PATH_NORTH_SOUTH = [(14.5, 0), (14.5, 5.5), (12.5, 12.5), (10.5, 20.5), (12.5, 26.5), (11.5, 31.9)]
POND = (22.5, 24.0, 4.6, 3.4)  # centre x, y and radii, in tiles
TREES = [(5, 22), (26, 6), (19, 4)]  # trunk cells; the tree top is the 3 x 3 around each
ROCKS = [(2, 2), (3, 2), (2, 3), (29, 2), (29, 29), (28, 29), (1, 29), (18, 18), (30, 12), (10, 7)]
BOULDERS = [(9, 3), (28, 13), (3, 14), (16, 29), (27, 19)]
# A hedge ring around a nook that only levels 1 and 2 can slip into, and a hedge row.
HEDGE_NOOK = (4, 4)  # the nook's inner top-left cell; 3 x 3 inside a ring of hedges
HEDGE_ROW = [(c, 16) for c in range(1, 9)]
PUDDLES = [(17, 7), (18, 8), (17, 9), (18, 10), (8, 27), (9, 28)]
LOG_RING = (22, 9)  # top-left of a 4 x 4 ring of logs around a cell that only levels 3+ reach
THORNS_AT = [(28, 23), (29, 24), (28, 25), (6, 13), (7, 14)]


def grid(fill=None):
    return [[fill] * MAP_W for _ in range(MAP_H)]


def in_pond(c, r, grow=0.0):
    cx, cy, rx, ry = POND
    return ((c + 0.5 - cx) / (rx + grow)) ** 2 + ((r + 0.5 - cy) / (ry + grow)) ** 2 <= 1.0


def path_cells():
    cells = set()
    for route in (PATH_WEST_EAST, PATH_NORTH_SOUTH):
        for c, r in base.route_cells(route):  # two cells wide
            for dc, dr in ((0, 0), (1, 0), (0, 1)):
                cells.add((min(c + dc, MAP_W - 1), min(r + dr, MAP_H - 1)))
    return cells


def ground_layer():
    g = grid(T["grass"])
    for r in range(MAP_H):
        for c in range(MAP_W):
            n = noise(c, r, 201)
            if n > 0.93:
                g[r][c] = T["yellow flowers"]
            elif n > 0.89:
                g[r][c] = T["blue flowers"]
            elif noise(c // 3, r // 3, 202) > 0.78:
                g[r][c] = T["clover"]
            if in_pond(c, r, 1.3):
                g[r][c] = T["sand"]
    for c, r in path_cells():
        g[r][c] = T["sand dirt"] if in_pond(c, r, 1.3) else T["dirt"]
    return g


def pond_layer():
    w = grid()
    for r in range(MAP_H):
        for c in range(MAP_W):
            if in_pond(c, r):
                w[r][c] = T["water"]
    return w


def rocks_layer():
    w = grid()
    for c, r in ROCKS:
        w[r][c] = T["rock"]
    for c, r in BOULDERS:
        w[r][c] = T["boulder"]
    for c, r in TREES:
        w[r][c] = T["trunk"]
    return w


def ring(left, top, size):
    """The cells around a size x size square whose inner top-left is (left, top)."""
    cells = []
    for c in range(left - 1, left + size + 1):
        cells += [(c, top - 1), (c, top + size)]
    for r in range(top, top + size):
        cells += [(left - 1, r), (left + size, r)]
    return cells


def hedges_layer():
    h = grid()
    for c, r in ring(*HEDGE_NOOK, 3) + HEDGE_ROW:
        h[r][c] = T["hedge"]
    return h


def puddles_layer():
    p = grid()
    for c, r in PUDDLES:
        p[r][c] = T["puddle"]
    left, top = LOG_RING
    for r in (top, top + 3):  # logs across the top and bottom, puddles down the sides
        p[r][left], p[r][left + 1] = T["log left"], T["log right"]
        p[r][left + 2], p[r][left + 3] = T["log left"], T["log right"]
    for r in (top + 1, top + 2):
        p[r][left] = p[r][left + 3] = T["puddle"]
    return p


def thorns_layer():
    t = grid()
    for c, r in THORNS_AT:
        t[r][c] = T["thorns"]
    return t


def tree_tops_layer():
    t = grid()
    for c, r in TREES:
        for i in range(9):
            cc, rr = c - 1 + i % 3, r - 1 + i // 3
            if 0 <= cc < MAP_W and 0 <= rr < MAP_H:
                t[rr][cc] = T["canopy %d" % i]
    return t


def gids(cells):
    return [[(v + 1) if v is not None else 0 for v in row] for row in cells]


# PICK-UPS: object ids. Each solid pick-up names itself in "pointer"; the nectar flower is
# drawn by one object and touched through a shape over it that names the flower.
BERRY_MEADOW, BERRY_TREE, MUSHROOM, DEWDROP, ACORN, NECTAR, NECTAR_TOUCH, BERRY_POND = range(1, 9)
NEXT_OBJECT_ID = 9


def effects(level, kind, time=0, value=0, kind2=None, time2=0, value2=0):
    p = {"effect_level": level, "effect_type": kind, "effect_time": time, "effect_value": value}
    if kind2:
        p.update(effect2_type=kind2, effect2_time=time2, effect2_value=value2)
    return p


# (id, name, tile or None for a shape, cell x, cell y, properties)
PICKUPS = [
    (BERRY_MEADOW, "Berry", "berry", 9, 24, dict(pointer=BERRY_MEADOW, **effects(1, "points", value=10))),
    (BERRY_TREE, "Berry", "berry", 25, 6, dict(pointer=BERRY_TREE, **effects(1, "points", value=10))),
    (MUSHROOM, "Speed mushroom", "mushroom", 2, 11, dict(pointer=MUSHROOM, **effects(1, "speed", 6, 30))),
    (DEWDROP, "Dewdrop", "dewdrop", 5, 5, dict(pointer=DEWDROP, **effects(1, "invulnerability", 8))),
    (ACORN, "Golden acorn", "acorn", 23, 10,
     dict(pointer=ACORN, **effects(3, "level", 10, 1, "speed", 10, 20))),
    (NECTAR, "Nectar flower", "nectar flower", 16, 21, effects(2, "points", 0, 25, "speed", 5, 15)),
    (NECTAR_TOUCH, "Nectar", None, 16, 21, {"pointer": NECTAR}),
    (BERRY_POND, "Berry", "berry", 28, 27, dict(pointer=BERRY_POND, **effects(2, "points", value=15))),
]


def pickup_objects(indent):
    pad = " " * indent
    out = []
    for oid, name, tile, c, r, props in PICKUPS:
        if tile:
            head = '<object id="%d" name="%s" gid="%d" x="%d" y="%d" width="%d" height="%d"' % (
                oid, base.esc(name), T[tile] + 1, c * TILE, (r + 1) * TILE, TILE, TILE)
            out += [pad + head + ">"] + base.properties(props, indent + 1) + [pad + "</object>"]
        else:
            head = '<object id="%d" name="%s" x="%d" y="%d" width="%d" height="%d"' % (
                oid, base.esc(name), c * TILE + 4, r * TILE + 4, TILE - 8, TILE - 8)
            out += ([pad + head + ">"] + base.properties(props, indent + 1) + [pad + " <ellipse/>"]
                    + [pad + "</object>"])
    return out


def sorting(layer, order, **extra):
    return dict({"sortingLayer": layer, "sortingOrder": order}, **extra)


def lock(low, high):
    return {"level_lock_min": low, "level_lock_max": high}


# Lock ranges: rocks, trunks and the pond stop every walker but the flying raven; hedges stop
# levels 3 and up (small ones slip through); puddles and logs stop levels 1 and 2 (larger ones
# step over); thorns stop the middle levels 2 to 4.
LOCK_ROCKS, LOCK_HEDGES, LOCK_PUDDLES, LOCK_THORNS = (1, 5), (3, 6), (1, 2), (2, 4)


# SURROUND: a 9 x 8 patch of meadow with hedges, flowers, a rock and a boulder, repeated past
# the map's edge so the camera never shows the world ending. Scenery only: the builder gives it
# no colliders.
SURROUND_PATTERN = [
    "gggygcggg",
    "gcgggbgrg",
    "ghhhggygg",
    "ygggcgggc",
    "gg.gggbgg",
    "bgggyghhg",
    "gcggggggy",
    "gggcgrgcg",
]
SURROUND_TILES = {"g": "grass", "y": "yellow flowers", "b": "blue flowers", "c": "clover", ".": "boulder",
                  "r": "rock", "h": "hedge"}


def surround_layer():
    t = grid()
    for r, row in enumerate(SURROUND_PATTERN):
        for c, ch in enumerate(row):
            t[r][c] = T[SURROUND_TILES[ch]]
    return t


def write_tmx(path):
    tl = base.tile_layer
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<map version="%s" tiledversion="%s" orientation="orthogonal" renderorder="right-down" '
             'width="%d" height="%d" tilewidth="%d" tileheight="%d" infinite="0" nextlayerid="12" '
             'nextobjectid="%d">' % (TILED_VERSION + (MAP_W, MAP_H, TILE, TILE, NEXT_OBJECT_ID)),
             ' <properties>', '  <property name="surround" value="Surround"/>', ' </properties>',
             ' <tileset firstgid="1" source="%s.tsx"/>' % TILESET]
    lines += tl(11, "Surround", gids(surround_layer()), sorting("layer1", -1), 1, base.csv_data)
    lines += tl(1, "Ground", gids(ground_layer()), sorting("layer1", 0), 1, base.csv_data)
    lines += tl(2, "Pond", gids(pond_layer()), sorting("layer1", 1, **lock(*LOCK_ROCKS)), 1, base.csv_data)
    lines.append(' <group id="3" name="Obstacles">')
    lines += tl(4, "Rocks", gids(rocks_layer()), sorting("layer1", 2, **lock(*LOCK_ROCKS)), 2, base.csv_data)
    lines += tl(5, "Puddles and logs", gids(puddles_layer()), sorting("layer1", 3, **lock(*LOCK_PUDDLES)), 2,
                base.csv_data)
    lines += tl(6, "Thorns", gids(thorns_layer()), sorting("layer2", 0, **lock(*LOCK_THORNS)), 2, base.csv_data)
    lines += tl(7, "Hedges", gids(hedges_layer()), sorting("layer3", 0, **lock(*LOCK_HEDGES)), 2, base.csv_data)
    lines.append(" </group>")
    # The group only places the pick-ups' images; the object layer itself stays bare, so its
    # colliders keep their solid layer.
    lines.append(' <group id="8" name="Pickups">')
    lines += base.properties(sorting("layer1", 5), 2)
    lines.append('  <objectgroup id="9" name="Items" color="#ff6080">')
    lines += pickup_objects(3)
    lines.append("  </objectgroup>")
    lines.append(" </group>")
    lines += tl(10, "Tree tops", gids(tree_tops_layer()), sorting("layer6", 0, fadeOutLevel=2), 1, base.csv_data)
    lines.append("</map>")
    with open(path, "w", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


# --- creatures and the player, drawn from above facing up -------------------------------------

def legs(c, cx, cy, spread, length, pairs, phase, color, width=1.2, gap=4.0):
    """Insect legs: `pairs` per side, swinging in tripods with the frame's phase."""
    swing = math.sin(phase * math.pi / 2)
    for i in range(pairs):
        y = cy + (i - (pairs - 1) / 2) * gap
        for side in (-1, 1):
            s = swing * (1 if (i + (side > 0)) % 2 else -1)
            ax = cx + side * spread
            tip_x = ax + side * length * 0.8
            tip_y = y + (i - (pairs - 1) / 2) * length * 0.45 + s * length * 0.35
            knee_x, knee_y = ax + side * length * 0.5, y - length * 0.15 + s * length * 0.15
            c.line(ax, y, knee_x, knee_y, width, color)
            c.line(knee_x, knee_y, tip_x, tip_y, width, color)


def antennae(c, cx, top, color, length=5, width=0.9, phase=0):
    wob = math.sin(phase * math.pi / 2) * 0.8
    for side in (-1, 1):
        c.line(cx + side, top, cx + side * (length * 0.6 + wob), top - length, width, color)


def eyes(c, cx, cy, apart, r=1.2, color=(250, 250, 240)):
    for side in (-1, 1):
        c.ellipse(cx + side * apart, cy, r, r, color)


def hurt(c):
    """The hit frame: the creature flushed red."""
    for y in range(c.h):
        for x in range(c.w):
            r, g, b, a = c.px[y][x]
            if a:
                c.px[y][x] = (min(255, r + 110), g // 2, b // 2, a)


def small_beetle(phase):
    c = Canvas(32, 32)
    dark = (40, 20, 16, 255)
    legs(c, 16, 17, 4, 6, 3, phase, dark)
    antennae(c, 16, 7, dark, 4, phase=phase)
    c.ellipse(16, 9, 3.5, 3, (50, 30, 24), dark)
    c.ellipse(16, 18, 7, 8.5, (196, 44, 36), dark, light=40, seed=301)
    c.line(16, 11, 16, 26, 1, dark)
    for dx, dy in ((-3, 16), (3, 16), (-3, 22), (3, 22)):
        c.ellipse(16 + dx, dy, 1.5, 1.5, (30, 16, 12))
    return c


def ant(phase):
    c = Canvas(32, 32)
    body = (46, 30, 22)
    leg = (36, 22, 16, 255)
    legs(c, 16, 14, 2, 7, 3, phase, leg, 1.0, 2.5)
    antennae(c, 16, 5, leg, 5, phase=phase)
    c.ellipse(16, 7, 3, 3, body, leg, light=30)
    c.ellipse(16, 14, 2.5, 4, body, leg, light=30)
    c.ellipse(16, 23, 4.5, 6, body, leg, light=30, seed=311)
    eyes(c, 16, 6, 1.8, 0.8)
    return c


def grasshopper(phase):
    c = Canvas(48, 48)
    green = (110, 180, 60)
    dark = (50, 100, 30, 255)
    legs(c, 24, 18, 3, 6, 2, phase, dark, 1.2, 5)
    # big hind legs folded along the body, kicking a little with the phase
    kick = math.sin(phase * math.pi / 2) * 2
    for side in (-1, 1):
        c.line(24 + side * 4, 24, 24 + side * (9 + kick), 32, 3, (90, 150, 50, 255))
        c.line(24 + side * (9 + kick), 32, 24 + side * 6, 42, 1.6, dark)
    antennae(c, 24, 9, dark, 8, phase=phase)
    c.ellipse(24, 26, 5, 15, green, dark, light=40, seed=321)
    c.ellipse(24, 12, 4.5, 5, green, dark, light=40)
    c.line(24, 16, 24, 40, 1, (80, 140, 40, 255))
    eyes(c, 24, 10, 3, 1.5, (40, 40, 20))
    return c


def beetle(phase):
    c = Canvas(48, 48)
    dark = (14, 30, 24, 255)
    legs(c, 24, 26, 6, 9, 3, phase, dark, 1.8, 6)
    c.ellipse(24, 12, 6, 5, (24, 48, 40), dark, light=40)
    for side in (-1, 1):  # mandibles
        c.line(24 + side * 3, 8, 24 + side * 5, 3, 2, dark)
    c.ellipse(24, 28, 11, 13, (30, 110, 90), dark, light=60, seed=331)
    c.line(24, 16, 24, 40, 1.2, dark)
    c.ellipse(20, 23, 3, 4, (120, 210, 180))
    eyes(c, 24, 11, 3.5, 1.2)
    return c


def lizard(phase):
    c = Canvas(64, 64)
    body = (150, 170, 70)
    dark = (70, 86, 30, 255)
    sway = math.sin(phase * math.pi / 2)
    # tail: a chain of shrinking circles bending with the gait
    for i in range(14):
        t = i / 13
        x = 32 + sway * 6 * math.sin(t * math.pi) * (1 if i < 14 else 0)
        c.ellipse(x, 38 + t * 24, 4.5 * (1 - t) + 1, 4.5 * (1 - t) + 1, body)
    for k, (y, side) in enumerate(((22, -1), (22, 1), (38, -1), (38, 1))):
        s = sway * (1 if (k in (0, 3)) else -1)
        kx, ky = 32 + side * 10, y + s * 3
        c.line(32 + side * 4, y, kx, ky, 3, dark)
        c.line(kx, ky, kx + side * 3, ky - 4 + s * 2, 2, dark)
        for f in (-1, 0, 1):  # toes
            c.line(kx + side * 3, ky - 4 + s * 2, kx + side * 3 + f * 2, ky - 7 + s * 2, 1, dark)
    c.ellipse(32 + sway, 30, 6.5, 12, body, dark, light=40, seed=341)
    c.ellipse(32, 14, 5, 6.5, body, dark, light=40)
    for y in range(22, 40, 4):
        c.ellipse(32 + sway * 0.5, y, 1.5, 1, (200, 210, 120))
    eyes(c, 32, 12, 3.5, 1.5, (240, 200, 40))
    return c


def raven(frame):
    """Flight frames 0-3 beat the wings; 4 stands on the ground; 5 is its shadow."""
    c = Canvas(96, 96)
    black = (26, 26, 38)
    edge = (10, 10, 16, 255)
    if frame == 5:
        c.ellipse(48, 50, 36, 14, (0, 0, 0), None)
        for y in range(c.h):
            for x in range(c.w):
                if c.px[y][x][3]:
                    c.px[y][x] = (0, 0, 0, 90)
        return c
    if frame < 4:
        span = (36, 30, 20, 30)[frame]
        lift = (0, 2, 6, 2)[frame]
        for side in (-1, 1):
            for k in range(7):  # feathers spread along the wing
                t = k / 6
                x = 48 + side * (6 + t * span)
                y = 40 + lift * t + t * t * 8
                c.ellipse(x, y + 6, 5, 11 - t * 3, black, edge, angle=side * (0.3 + t * 0.4))
    else:
        for side in (-1, 1):  # folded wings
            c.ellipse(48 + side * 7, 52, 7, 18, black, edge, angle=side * 0.15)
    for k in range(5):  # tail fan
        c.ellipse(48 + (k - 2) * 3, 74, 3, 10, black, edge, angle=(k - 2) * 0.15)
    c.ellipse(48, 50, 10, 20, black, edge, light=30, seed=351)
    c.ellipse(48, 28, 8, 8, black, edge, light=30)
    for y in range(14, 22):  # beak
        half = (y - 13) * 0.45
        for x in range(int(48 - half), int(48 + half) + 1):
            c.put(x, y, (70, 70, 80, 255))
    eyes(c, 48, 26, 4, 1.4, (220, 220, 240))
    return c


PLAYER_COLOURS = [(240, 150, 40), (232, 120, 40), (220, 96, 40), (200, 70, 40), (170, 46, 46)]


def player(step, phase):
    """Character 1: a round, hungry critter that grows ears, a crest and spikes with its size step."""
    c = Canvas(64, 64)
    base_col = PLAYER_COLOURS[step]
    outline = (90, 40, 20, 255)
    r = 13 + step * 2.2
    swing = math.sin(phase * math.pi / 2) * 3
    for side in (-1, 1):  # feet
        c.ellipse(32 + side * r * 0.8, 34 + r * 0.55 + side * swing, 4 + step * 0.5, 5 + step * 0.5, shade(base_col, -40),
                  outline)
    if step >= 3:  # back spikes
        for k in range(step - 1):
            a = math.pi / 2 + (k - (step - 2) / 2) * 0.35
            x, y = 32 + math.cos(a) * r, 34 + math.sin(a) * r
            c.line(32 + math.cos(a) * (r - 4), 34 + math.sin(a) * (r - 4), x + math.cos(a) * 5, y + math.sin(a) * 5,
                   3, (110, 60, 30, 255))
    if step >= 1:  # ears
        for side in (-1, 1):
            c.ellipse(32 + side * r * 0.6, 34 - r * 0.85, 3 + step * 0.6, 4 + step * 0.8, base_col, outline)
    c.ellipse(32, 34, r, r * 0.95, base_col, outline, light=40, seed=361 + step)
    if step >= 2:  # belly stripes
        for k in range(step):
            y = 38 + k * 3.5
            c.line(32 - r * 0.4, y, 32 + r * 0.4, y, 1.2, shade(base_col, -35))
    if step >= 4:  # crest
        for k in range(3):
            c.ellipse(32 + (k - 1) * 4, 34 - r + 2, 2, 4, (250, 210, 60), outline)
    # eyes and a wide mouth near the top: the critter looks where it walks
    for side in (-1, 1):
        c.ellipse(32 + side * r * 0.38, 34 - r * 0.45, 3 + step * 0.3, 3 + step * 0.3, (250, 250, 250), outline)
        c.ellipse(32 + side * r * 0.38, 34 - r * 0.52, 1.5 + step * 0.2, 1.5 + step * 0.2, (20, 20, 30))
    mouth_w = r * 0.55
    for x in range(int(32 - mouth_w), int(32 + mouth_w) + 1):
        t = (x - 32) / mouth_w
        y = int(34 - r * 0.1 + (1 - t * t) * 3)
        c.put(x, y, (90, 20, 20, 255))
        c.put(x, y + 1, (90, 20, 20, 255))
    if step >= 2:  # teeth
        for side in (-1, 1):
            c.line(32 + side * mouth_w * 0.5, 34 - r * 0.1 + 2, 32 + side * mouth_w * 0.5, 34 - r * 0.1 + 5, 1.5,
                   (250, 250, 250, 255))
    return c


def marker(frame):
    """The mark over a creature the player cannot eat yet; frame 1 is the blink."""
    c = Canvas(24, 24)
    size = 9 if frame == 0 else 8
    c.ellipse(12, 12, size, size, (220, 40, 40), (110, 10, 10, 255), light=30)
    c.line(12, 7, 12, 13, 2.4, (255, 255, 255, 255))
    c.ellipse(12, 17, 1.4, 1.4, (255, 255, 255))
    return c


def icon(kind):
    c = Canvas(TILE, TILE)
    draw_icon(kind)(c)
    return c


def sheet(path, frames, columns=None):
    columns = columns or len(frames)
    w, h = frames[0].w, frames[0].h
    rows = (len(frames) + columns - 1) // columns
    out = Canvas(w * columns, h * rows)
    for i, f in enumerate(frames):
        out.paste(f, (i % columns) * w, (i // columns) * h)
    out.save(path)
    return {"file": os.path.basename(path), "frameWidth": w, "frameHeight": h, "columns": columns, "rows": rows}


def hit_copy(c):
    copy = Canvas(c.w, c.h)
    copy.paste(c, 0, 0)
    hurt(copy)
    return copy


def creature_sheet(name, draw):
    walk = [draw(p) for p in range(4)]
    info = sheet(os.path.join(ART, name + ".png"), walk + [hit_copy(walk[0])])
    info["frames"] = ["walk0", "walk1", "walk2", "walk3", "hit"]
    return info


def write_art():
    os.makedirs(ART, exist_ok=True)
    sheets = {}
    for name, draw in (("small_beetle", small_beetle), ("ant", ant), ("grasshopper", grasshopper),
                       ("beetle", beetle), ("lizard", lizard)):
        sheets[name] = creature_sheet(name, draw)
    sheets["raven"] = sheet(os.path.join(ART, "raven.png"), [raven(f) for f in range(6)])
    sheets["raven"]["frames"] = ["fly0", "fly1", "fly2", "fly3", "stand", "shadow"]
    frames = []
    for step in range(5):
        walk = [player(step, p) for p in range(4)]
        frames += walk + [hit_copy(walk[0])]
    sheets["player1"] = sheet(os.path.join(ART, "player1.png"), frames, 5)
    sheets["player1"]["frames"] = ["walk0", "walk1", "walk2", "walk3", "hit"]
    sheets["player1"]["rowsAre"] = "size steps 0 to 4 (levels 1 to 5)"
    sheets["eatable_marker"] = sheet(os.path.join(ART, "eatable_marker.png"), [marker(0), marker(1)])
    sheets["eatable_marker"]["frames"] = ["mark", "blink"]
    sheets["pickup"] = sheet(os.path.join(ART, "pickup.png"),
                             [icon(k) for k in ("mushroom", "berry", "dewdrop", "acorn", "nectar")])
    sheets["pickup"]["frames"] = ["speed", "points", "invulnerability", "level", "nectar"]
    sheets["note"] = "Frames run left to right, then down; every creature faces up (north) at rotation 0."
    with open(os.path.join(ART, "sheets.json"), "w", newline="\n") as f:
        json.dump(sheets, f, indent=2, sort_keys=True)
        f.write("\n")


# --- sounds ---------------------------------------------------------------------------------------

RATE = 22050


def write_wav(name, seconds, sample):
    n = int(RATE * seconds)
    data = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, sample(i / RATE, i / n))) * 28000)) for i in range(n))
    with wave.open(os.path.join(ART, name), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data)


def write_sounds():
    def chomp(t, u):  # two quick bites of filtered noise with a falling tone
        bite = 1.0 if u < 0.45 else (1.0 if u > 0.55 else 0.0)
        env = bite * (1 - (u * 2 % 1.0)) ** 2
        return env * (0.6 * math.sin(2 * math.pi * (220 - 120 * u) * t) + 0.4 * (noise(int(t * RATE), 0, 7) - 0.5))

    def thud(t, u):
        return (1 - u) ** 3 * math.sin(2 * math.pi * (110 - 60 * u) * t)

    def chime(t, u):
        f = 660 if u < 0.33 else 880 if u < 0.66 else 1320
        return (1 - (u * 3 % 1.0)) * 0.6 * math.sin(2 * math.pi * f * t)

    write_wav("eat.wav", 0.22, chomp)
    write_wav("hit.wav", 0.25, thud)
    write_wav("effect.wav", 0.36, chime)


def main():
    os.makedirs(MAPS, exist_ok=True)
    base.write_png(os.path.join(MAPS, TILESET + ".png"), COLUMNS * TILE, len(TILES) // COLUMNS * TILE,
                   tileset_pixel)
    write_tsx(os.path.join(MAPS, TILESET + ".tsx"))
    write_tmx(os.path.join(MAPS, "Level1.tmx"))
    write_art()
    write_sounds()


if __name__ == "__main__":
    main()
