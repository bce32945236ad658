#!/usr/bin/env python3
"""Writes the test map into assets/maps/: the tile set image TestMapTiles.png, its tile set
TestMapTiles.tsx (tiles with collision shapes) and the map TestMap.tmx, in the format the Tiled
editor 1.8 writes. Standard library only; run it again after changing it and commit what it
writes. The object ids the map's switches and paths refer to are fixed below (see OBJECT IDS)."""
import base64
import math
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "maps")
TILE = 32
COLUMNS = 8
MAP_W = MAP_H = 32
TILESET = "TestMapTiles"
TILED_VERSION = ("1.8", "1.8.2")


# --- pixels -------------------------------------------------------------------------------

def noise(x, y, seed):
    """A repeatable value in [0, 1) per pixel (no dependence on Python's random module)."""
    h = (x * 374761393 + y * 668265263 + seed * 2147483647) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((h ^ (h >> 16)) & 0xFFFF) / 65536.0


def shade(color, amount):
    return tuple(max(0, min(255, int(c + amount))) for c in color[:3]) + (255,)


def grass(x, y, seed=1):
    n = noise(x, y, seed)
    base = (78, 142, 62)
    if noise(x // 2, y // 3, seed + 7) > 0.86:
        return shade(base, -28)  # darker blades
    return shade(base, (n - 0.5) * 22)


def tall_grass(x, y):
    if (x * 5 + (y // 4) * 3) % 7 == 0 and noise(x, y // 6, 11) > 0.3:
        return shade((50, 112, 44), 18 * noise(x, y, 12))
    return shade((62, 122, 50), (noise(x, y, 13) - 0.5) * 18)


def flowers(petal, seed, count=5, margin=3):
    """Grass with `count` small flowers, kept `margin` pixels in from the tile's edges."""
    span = TILE - 2 * margin
    spots = [(int(noise(i, 0, seed) * span) + margin, int(noise(0, i, seed) * span) + margin)
             for i in range(count)]

    def pixel(x, y):
        for fx, fy in spots:
            if abs(x - fx) + abs(y - fy) <= 1:
                return (250, 220, 80, 255) if (x, y) == (fx, fy) else petal
        return grass(x, y, seed)
    return pixel


def sand(x, y):
    return shade((214, 190, 128), (noise(x, y, 21) - 0.5) * 26)


def dirt(x, y):
    if noise(x // 2, y // 2, 31) > 0.93:
        return (168, 150, 130, 255)  # pebbles
    return shade((138, 98, 60), (noise(x, y, 32) - 0.5) * 24)


def bricks(x, y):
    row = y // 8
    offset = 8 if row % 2 else 0
    if y % 8 == 7 or (x + offset) % 16 == 15:
        return (84, 84, 92, 255)
    top = 16 if y % 8 == 0 else 0
    return shade((146, 146, 156), (noise(x, y, 41) - 0.5) * 20 + top)


def water(x, y):
    wave = math.sin((x + 2 * y) * 0.45) + math.sin((x - y) * 0.3)
    if wave > 1.55:
        return (150, 200, 245, 255)
    return shade((48, 98, 186), wave * 8)


def stone_floor(x, y):
    if x % 16 == 0 or y % 16 == 0:
        return (120, 118, 112, 255)
    return shade((182, 178, 168), (noise(x, y, 51) - 0.5) * 16)


def on_grass(inside, seed):
    """A tile with an object drawn over grass: inside(x, y) -> colour or None."""
    def pixel(x, y):
        c = inside(x, y)
        return c if c else grass(x, y, seed)
    return pixel


def ellipse_inside(cx, cy, rx, ry, base, outline):
    def inside(x, y):
        dx, dy = (x + 0.5 - cx) / rx, (y + 0.5 - cy) / ry
        d = dx * dx + dy * dy
        if d > 1.0:
            return None
        if d > 0.8:
            return outline
        light = -dx * 0.6 - dy * 0.8  # lit from the top left
        return shade(base, light * 40 + (noise(x, y, 61) - 0.5) * 12)
    return inside


def polygon_inside(points, base, outline):
    def contains(x, y):
        c = False
        for i in range(len(points)):
            (x1, y1), (x2, y2) = points[i], points[(i + 1) % len(points)]
            if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
                c = not c
        return c

    def inside(x, y):
        px, py = x + 0.5, y + 0.5
        if not contains(px, py):
            return None
        if not all(contains(px + dx, py + dy) for dx, dy in ((1.5, 0), (-1.5, 0), (0, 1.5), (0, -1.5))):
            return outline
        return shade(base, (noise(x, y, 71) - 0.5) * 24 - (py - 16) * 1.2)
    return inside


def slope(x, y):
    return bricks(x, y) if y >= x else grass(x, y, 3)


def crate(x, y):
    if 4 <= x < 28 and 4 <= y < 28:
        if x in (4, 27) or y in (4, 27) or abs(x - y) <= 1 or abs(x + y - 31) <= 1:
            return (92, 58, 28, 255)
        return shade((170, 118, 62), (noise(x, y // 6, 81) - 0.5) * 20)
    return grass(x, y, 4)


def fence(x, y):
    post = x % 16 in (3, 4, 5)
    if (12 <= y < 20 and (y in (13, 14, 17, 18) or post)) or (post and 8 <= y < 24):
        return shade((150, 104, 56), -30 if x % 16 == 5 or y in (14, 18) else 0)
    return grass(x, y, 5)


OCTAGON = [(9, 3), (23, 3), (29, 9), (29, 23), (23, 29), (9, 29), (3, 23), (3, 9)]
PENTAGON = [(16, 2), (30, 13), (25, 30), (7, 30), (2, 13)]

# (name, pixel function, collision shape in tile pixels or None)
# shapes: ("rect", x, y, w, h), ("ellipse", x, y, w, h), ("polygon", [(x, y), ...])
TILES = [
    ("grass", grass, None),
    ("yellow flowers", flowers((250, 240, 200, 255), 2), None),
    ("sand", sand, None),
    ("dirt", dirt, None),
    ("wall", bricks, ("rect", 0, 0, 32, 32)),
    ("boulder", on_grass(ellipse_inside(16, 16, 12, 12, (132, 128, 122), (70, 68, 66, 255)), 6),
     ("ellipse", 4, 4, 24, 24)),
    ("wall slope", slope, ("polygon", [(0, 0), (32, 32), (0, 32)])),
    ("water", water, ("rect", 0, 0, 32, 32)),
    ("bush", on_grass(polygon_inside(OCTAGON, (40, 96, 40), (22, 60, 24, 255)), 7), ("polygon", OCTAGON)),
    ("crate", crate, ("rect", 4, 4, 24, 24)),
    ("tall grass", tall_grass, None),
    ("stone floor", stone_floor, None),
    ("red flowers", flowers((220, 60, 70, 255), 8), None),
    ("pillar", on_grass(ellipse_inside(16, 16, 10, 14, (196, 190, 176), (96, 92, 86, 255)), 9),
     ("ellipse", 6, 2, 20, 28)),
    ("outcrop", on_grass(polygon_inside(PENTAGON, (120, 104, 92), (60, 50, 44, 255)), 10), ("polygon", PENTAGON)),
    ("fence", fence, ("rect", 0, 12, 32, 8)),
]
T = {name: i for i, (name, _, _) in enumerate(TILES)}


def write_png(path, width, height, pixel):
    """pixel(x, y) -> (r, g, b, a), y = 0 at the top."""
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            raw.extend(pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def tileset_pixel(x, y):
    index = (y // TILE) * COLUMNS + x // TILE
    return TILES[index][1](x % TILE, y % TILE)


# --- XML in the editor's layout --------------------------------------------------------------

def esc(text):
    return str(text).replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;").replace('"', "&quot;")


def num(v):
    return ("%.6f" % v).rstrip("0").rstrip(".") if isinstance(v, float) else str(v)


def prop_type(value):
    if isinstance(value, bool):
        return "bool"
    if isinstance(value, int):
        return "int"
    if isinstance(value, float):
        return "float"
    return None


def properties(props, indent):
    if not props:
        return []
    pad = " " * indent
    out = [pad + "<properties>"]
    for name in sorted(props):  # the editor writes them by name
        value = props[name]
        kind = prop_type(value)
        text = ("true" if value else "false") if isinstance(value, bool) else num(value)
        typed = ' type="%s"' % kind if kind else ""
        out.append(pad + ' <property name="%s"%s value="%s"/>' % (esc(name), typed, esc(text)))
    out.append(pad + "</properties>")
    return out


def shape_object(shape, oid, indent, name=None):
    pad = " " * indent
    named = ' name="%s"' % esc(name) if name else ""
    if shape[0] in ("rect", "ellipse"):
        _, x, y, w, h = shape
        head = pad + '<object id="%d"%s x="%s" y="%s" width="%s" height="%s"' % (oid, named, x, y, w, h)
        if shape[0] == "rect":
            return [head + "/>"]
        return [head + ">", pad + " <ellipse/>", pad + "</object>"]
    pts = " ".join("%s,%s" % (num(px), num(py)) for px, py in shape[1])
    return [pad + '<object id="%d"%s x="0" y="0">' % (oid, named), pad + ' <polygon points="%s"/>' % pts,
            pad + "</object>"]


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
        lines += shape_object(shape, 1, 3)
        lines += ["  </objectgroup>", " </tile>"]
    lines.append("</tileset>")
    with open(path, "w", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


# --- the map -------------------------------------------------------------------------------

# OBJECT IDS (the map's switches and paths name these)
LOG, MUD, THICKET, STUMP = 1, 2, 3, 4
OPEN_PATH, CLOSED_PATH, LOOP_START = 5, 6, 7
GATE, GATE_LEVER, DOOR, DOOR_SENSOR = 8, 9, 10, 11
NEXT_OBJECT_ID = 12

# Path points in tiles (cell centres), shared by the dirt/stone floor drawn under them.
OPEN_ROUTE = [(2.5, 5.5), (16.5, 5.5), (18.5, 10.5), (18.5, 24.5), (10.5, 28.5), (3.5, 28.5)]
LOOP_ROUTE = [(22.5, 3.5), (29.5, 3.5), (29.5, 10.5), (22.5, 10.5)]


def grid(fill=0):
    return [[fill] * MAP_W for _ in range(MAP_H)]


def route_cells(points, closed=False):
    cells = set()
    pairs = list(zip(points, points[1:] + (points[:1] if closed else [])))
    for (x1, y1), (x2, y2) in pairs:
        steps = int(max(abs(x2 - x1), abs(y2 - y1)) * 4) + 1
        for s in range(steps + 1):
            t = s / steps
            cells.add((int(x1 + (x2 - x1) * t), int(y1 + (y2 - y1) * t)))
    return cells


def ground_layer():
    g = grid()
    for r in range(MAP_H):
        for c in range(MAP_W):
            n = noise(c, r, 101)
            g[r][c] = T["yellow flowers"] if n > 0.92 else T["red flowers"] if n > 0.88 else T["grass"]
            if noise(c // 3, r // 3, 102) > 0.8:
                g[r][c] = T["tall grass"]
            # sand around the pond
            if (c - 24.5) ** 2 / 30 + (r - 24.5) ** 2 / 18 <= 1.0:
                g[r][c] = T["sand"]
    for c, r in route_cells(OPEN_ROUTE):
        g[r][c] = T["dirt"]
    for r in range(3, 11):
        for c in range(22, 30):
            g[r][c] = T["stone floor"]
    return g


def walls_layer():
    w = grid(None)
    for i in range(MAP_W):
        w[0][i] = w[MAP_H - 1][i] = w[i][0] = w[i][MAP_W - 1] = T["wall"]
    for c in range(3, 12):
        w[8][c] = T["wall"]
    w[8][12] = T["wall slope"]
    for r in range(12, 21):
        w[r][20] = T["wall"]
    for c, r in ((6, 20), (9, 23), (25, 6), (12, 17)):
        w[r][c] = T["boulder"]
    for r in range(22, 28):
        for c in range(22, 28):
            if (c - 24.5) ** 2 + (r - 24.5) ** 2 <= 8.5:
                w[r][c] = T["water"]
    w[4][14] = w[4][15] = T["crate"]
    w[14][17] = w[18][17] = T["pillar"]
    w[14][4] = T["outcrop"]
    for c in range(2, 6):
        w[18][c] = T["fence"]
    return w


def hedges_layer():
    h = grid(None)
    for c in range(7, 13):
        h[12][c] = T["bush"]
    for r in range(21, 25):
        h[r][14] = T["bush"]
    return h


def gids(cells):
    """Tile indices to GIDs; None is an empty cell."""
    return [[(v + 1) if v is not None else 0 for v in row] for row in cells]


def csv_data(rows, indent):
    pad = " " * indent
    body = ",\n".join(",".join(str(v) for v in row) for row in rows)
    return [pad + '<data encoding="csv">', body, "</data>"]


def zlib_data(rows, indent):
    pad = " " * indent
    raw = b"".join(struct.pack("<I", v) for row in rows for v in row)
    text = base64.b64encode(zlib.compress(raw, 9)).decode("ascii")
    return [pad + '<data encoding="base64" compression="zlib">', pad + " " + text, pad + "</data>"]


def tile_layer(lid, name, rows, props, indent, encoder):
    pad = " " * indent
    return ([pad + '<layer id="%d" name="%s" width="%d" height="%d">' % (lid, esc(name), MAP_W, MAP_H)]
            + properties(props, indent + 1) + encoder(rows, indent + 1) + [pad + "</layer>"])


def px(v):
    """Tiles to pixels, as the editor writes them (whole numbers without a point)."""
    p = v * TILE
    return int(p) if float(p).is_integer() else p


def map_object(oid, name, x, y, indent, w=None, h=None, shape=None, points=None, rotation=0, props=None):
    """x, y, w, h in tiles; points in tiles relative to (x, y)."""
    pad = " " * indent
    attrs = 'id="%d" name="%s" x="%s" y="%s"' % (oid, esc(name), num(px(x)), num(px(y)))
    if w is not None:
        attrs += ' width="%s" height="%s"' % (num(px(w)), num(px(h)))
    if rotation:
        attrs += ' rotation="%s"' % num(rotation)
    inner = properties(props, indent + 1)
    if shape == "ellipse":
        inner.append(pad + " <ellipse/>")
    elif shape == "point":
        inner.append(pad + " <point/>")
    elif shape in ("polygon", "polyline"):
        pts = " ".join("%s,%s" % (num(px(a)), num(px(b))) for a, b in points)
        inner.append(pad + ' <%s points="%s"/>' % (shape, pts))
    if not inner:
        return [pad + "<object %s/>" % attrs]
    return [pad + "<object %s>" % attrs] + inner + [pad + "</object>"]


def object_layer(lid, name, color, props, objects, indent):
    pad = " " * indent
    lines = [pad + '<objectgroup id="%d" name="%s" color="%s">' % (lid, esc(name), color)]
    lines += properties(props, indent + 1)
    for o in objects:
        lines += o(indent + 1)
    return lines + [pad + "</objectgroup>"]


def obj(*args, **kwargs):
    return lambda indent: map_object(args[0], args[1], args[2], args[3], indent, **kwargs)


def relative(route):
    x0, y0 = route[0]
    return [(x - x0, y - y0) for x, y in route]


def sorting(layer, order):
    return {"sortingLayer": layer, "sortingOrder": order}


def write_tmx(path):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<map version="%s" tiledversion="%s" orientation="orthogonal" renderorder="right-down" '
             'width="%d" height="%d" tilewidth="%d" tileheight="%d" infinite="0" nextlayerid="10" '
             'nextobjectid="%d">' % (TILED_VERSION + (MAP_W, MAP_H, TILE, TILE, NEXT_OBJECT_ID)),
             ' <tileset firstgid="1" source="%s.tsx"/>' % TILESET]
    lines += tile_layer(1, "Ground", gids(ground_layer()), sorting("layer1", 0), 1, csv_data)
    walls = dict(sorting("layer1", 1), level_lock_min=0, level_lock_max=0)
    lines += tile_layer(2, "Walls", gids(walls_layer()), walls, 1, zlib_data)

    lines.append(' <group id="3" name="Obstacles">')
    hedges = dict(sorting("layer2", 0), level_lock_min=3, level_lock_max=6)
    lines += tile_layer(4, "Hedges", gids(hedges_layer()), hedges, 2, csv_data)
    lines += object_layer(5, "Lock 1-2", "#c08040", {"level_lock_min": 1, "level_lock_max": 2}, [
        obj(LOG, "Fallen log", 4, 24, w=3, h=0.75, rotation=30),
        obj(MUD, "Mud pool", 24, 13, w=3, h=2, shape="ellipse"),
    ], 2)
    lines += object_layer(6, "Lock 2-4", "#a040c0", {"level_lock_min": 2, "level_lock_max": 4}, [
        obj(THICKET, "Thorn thicket", 7, 15, shape="polygon",
            points=[(0, 0), (3, -0.5), (4, 1.5), (2, 3), (-0.5, 2)]),
        obj(STUMP, "Stump", 12, 20, w=2, h=2, shape="ellipse"),
    ], 2)
    lines.append(" </group>")

    lines += object_layer(7, "Path level 1", "#40c0ff", {"npc_level_path": 1}, [
        obj(OPEN_PATH, "Open path", *OPEN_ROUTE[0], shape="polyline", points=relative(OPEN_ROUTE),
            props={"path_reverse": True}),
    ], 1)
    lines += object_layer(8, "Path level 3", "#40ffa0", {"npc_level_path": 3}, [
        obj(CLOSED_PATH, "Closed loop", *LOOP_ROUTE[0], shape="polygon", points=relative(LOOP_ROUTE),
            props={"path_start": LOOP_START}),
        obj(LOOP_START, "Loop start", *LOOP_ROUTE[2], shape="point"),
    ], 1)
    lines += object_layer(9, "Switches", "#ffe040", {}, [
        obj(GATE, "Gate", 20, 21, w=1, h=2),
        obj(GATE_LEVER, "Gate lever", 22, 16, w=1, h=1, props={"isTrigger": True, "disable_collider": GATE}),
        obj(DOOR, "Door", 13, 8, w=2, h=1),
        obj(DOOR_SENSOR, "Door sensor", 13, 10, w=2, h=1.5, shape="ellipse",
            props={"isTrigger": True, "enable_collider": DOOR}),
    ], 1)
    lines.append("</map>")
    with open(path, "w", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


def main():
    os.makedirs(OUT, exist_ok=True)
    write_png(os.path.join(OUT, TILESET + ".png"), COLUMNS * TILE, len(TILES) // COLUMNS * TILE, tileset_pixel)
    write_tsx(os.path.join(OUT, TILESET + ".tsx"))
    write_tmx(os.path.join(OUT, "TestMap.tmx"))


if __name__ == "__main__":
    main()
