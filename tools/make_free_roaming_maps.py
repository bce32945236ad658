#!/usr/bin/env python3
"""Writes the maps of the free-roaming levels after the meadow: Level3 and Level3-1 (hills),
Level4 (the camp), Level5 and Level5-1 (the castle grounds), each with a tile set of its own
look (assets/maps/<Look>Tiles.png/.tsx, the meadow's tiles recoloured plus walls, cobbles and
the castle's warning). The layouts are drawn below as text, one character a tile; the paths,
points and zones the level scripts need are listed beside them. Standard library only; run it
again after changing it and commit what it writes."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_test_map_tiles as base  # noqa: E402
import make_level1_assets as meadow  # noqa: E402

MAPS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "maps")
TILE = base.TILE
COLUMNS = 8
MAP_W = MAP_H = base.MAP_W
CLEAR = (0, 0, 0, 0)

# --- tile sets -----------------------------------------------------------------------------------


def warning(x, y):
    """The castle zone's warning: red stripes, half see-through; faded in before a strike."""
    stripe = ((x + y) // 6) % 2
    return (210, 40, 30, 150) if stripe else (240, 90, 40, 110)


EXTRA = [
    ("warning", warning, None),
    ("wall", base.bricks, ("rect", 0, 0, 32, 32)),
    ("cobbles", base.stone_floor, None),
] + [("spare %d" % i, lambda x, y: CLEAR, None) for i in range(5)]
TILES = meadow.TILES + EXTRA
T = {name: i for i, (name, _, _) in enumerate(TILES)}
assert len(TILES) % COLUMNS == 0

# Each look recolours the meadow: (red, green, blue) factors and offsets, and a pull to grey.
LOOKS = {
    "Hills": ((1.15, 0.98, 0.70), (14, 6, 0), 0.0),
    "Valley": ((0.80, 1.00, 1.05), (0, 8, 18), 0.0),
    "Camp": ((1.25, 0.90, 0.70), (22, 8, 0), 0.15),
    "Castle": ((1.00, 1.00, 1.00), (4, 4, 8), 0.45),
    "CastleDusk": ((0.90, 0.85, 1.20), (16, 0, 30), 0.35),
}


def recolour(look):
    (fr, fg, fb), (ar, ag, ab), grey = LOOKS[look]

    def paint(c):
        if len(c) == 3:
            c = c + (255,)
        r, g, b, a = c
        if a == 0:
            return c
        m = (r + g + b) / 3.0
        r, g, b = (r + (m - r) * grey, g + (m - g) * grey, b + (m - b) * grey)
        return (min(255, int(r * fr + ar)), min(255, int(g * fg + ag)), min(255, int(b * fb + ab)), a)
    return paint


def write_tileset(look):
    name = look + "Tiles"
    paint = recolour(look)
    rows = len(TILES) // COLUMNS

    def pixel(x, y):
        tile = TILES[(y // TILE) * COLUMNS + x // TILE]
        c = tile[1](x % TILE, y % TILE)
        # The warning keeps its red whatever the look.
        return c if tile[0] == "warning" else paint(c)
    base.write_png(os.path.join(MAPS, name + ".png"), COLUMNS * TILE, rows * TILE, pixel)
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<tileset version="%s" tiledversion="%s" name="%s" tilewidth="%d" tileheight="%d" '
             'tilecount="%d" columns="%d">' % (base.TILED_VERSION + (name, TILE, TILE, len(TILES), COLUMNS)),
             ' <image source="%s.png" width="%d" height="%d"/>' % (name, COLUMNS * TILE, rows * TILE)]
    for i, (_, _, shape) in enumerate(TILES):
        if shape:
            lines += [' <tile id="%d">' % i, '  <objectgroup draworder="index" id="2">']
            lines += base.shape_object(shape, 1, 3)
            lines += ["  </objectgroup>", " </tile>"]
    lines.append("</tileset>")
    with open(os.path.join(MAPS, name + ".tsx"), "w", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


# --- layouts -------------------------------------------------------------------------------------
#
# '.' grass   ',' dirt track   'c' cobbles   'f' flowers   'k' clover
# Obstacles and who they stop (creature levels, both ends included):
# 'R' rock, 'O' boulder, 'W' water, '#' wall: every walker, bosses too (1-6)
# 'H' hedge: levels 3 up (small ones slip through)    'P' puddle: levels 1 and 2
# 'X' thorns: levels 2 to 4
# 'Z' the castle zone (cobbles under the warning)
# Boss start points: (16, -9) is the corner at column 16, row 9; (7, -10) at column 7, row 10.

LOCKS = {"Rocks": (1, 6), "Hedges": (3, 6), "Puddles": (1, 2), "Thorns": (2, 4)}
OBSTACLE = {"R": ("Rocks", "rock"), "O": ("Rocks", "boulder"), "W": ("Rocks", "water"),
            "#": ("Rocks", "wall"), "H": ("Hedges", "hedge"), "P": ("Puddles", "puddle"),
            "X": ("Thorns", "thorns")}
GROUND = {".": "grass", ",": "dirt", "c": "cobbles", "f": "yellow flowers", "k": "clover", "Z": "cobbles"}

HILLS = [
    "RRRR....k.......OO.......k..RRRR",
    "RR......,,,,............f.....RR",
    "R..HHH..,..,..OO....PP........RR",
    "...H....,..,........PP..XX.....R",
    "...H.k..,,,,,.......,,,,XX......",
    "..............O.....,.......k...",
    ".OO......f..........,..HHHH.....",
    ".O.........,,,,,,,,,,..H........",
    "...........,...........H..f.....",
    "....XX.....,.......,...H........",
    "....XX.....,...k...,............",
    "..........,,.......,......OOO...",
    "..PP......,........,,,,.....O...",
    "..PP.....,,...RR......,.........",
    ".........,....RRR.....,....f....",
    "..k......,.....R......,,,.......",
    "....OO...,.............,...XX...",
    "....O....,,,,,,,,,,,,,,,...XX...",
    "...............,................",
    ".HHHHH.........,.......PP.......",
    ".H.............,.......PP...k...",
    ".H...f.........,............OO..",
    "...........,,,,,,,,,,.......O...",
    "..XX.......,........,...........",
    "..XX.......,........,....HHHH...",
    "...........,...k....,.......H...",
    ".....OO....,........,.......H...",
    ".....O.....,,,,,,,,,,...........",
    "R.....................f.......PP",
    "RR.....k.........OO...........PP",
    "RRR.................k........RRR",
    "RRRR.......................RRRRR",
]

VALLEY = [
    "RRRR......................RRRRRR",
    "RR....f.......HHH..........RRRRR",
    "R.............H...............RR",
    "........k.....H....XX..........R",
    "..OO...............XX...........",
    "..O.......,,,,,,,,,,,,,,........",
    ".........,..............,...OO..",
    "........,................,..O...",
    "......,,,......f..........,.....",
    ".....,,...........k........,....",
    ".....,..........HHH.........,...",
    ".....,..........H............,..",
    "WWWWWPPWWWWWWWWWWWWWWWWWPPWWWWWW",
    "WWWWWPPWWWWWWWWWWWWWWWWWPPWWWWWW",
    ".....,...XX..................,..",
    ".....,...XX.......OO.........,..",
    "..k..,............O..........,..",
    ".....,,,,,,,,,,,,,,,,,,,,,,,,,..",
    "..............,.................",
    "..HHHHH.......,.....PP....XX....",
    "..H...........,.....PP....XX....",
    "..H.....f.....,.................",
    "..............,..........HHHH...",
    "....OO........,.........k...H...",
    "....O.........,.............H...",
    "..........,,,,,,,,,,............",
    "..XX......,........,.......OO...",
    "..XX......,...k....,.......O....",
    "R.........,........,............",
    "RR........,,,,,,,,,,.....f....RR",
    "RRR..........................RRR",
    "RRRRR......................RRRRR",
]

CAMP = [
    "R..............................R",
    "...,,,,,,,,,,,,,,,,,,,,,,,,,,...",
    "..,..........................,..",
    "..,..HH.......k......######..,..",
    "..,..H...............#....#..,..",
    "..,..H....PP.........#....#..,..",
    "..,.......PP.........#....#..,..",
    "..,..........................,..",
    "..,....XX.....f..............,..",
    "..,....XX.........,,,,,,.....,..",
    "..,..............,......,....,..",
    "..,.....,,,,,,,,,........,...,..",
    "..,....,.....................,..",
    "..,...,....OO.........HHH....,..",
    "..,...,....O............H....,..",
    "..,...,.................H....,..",
    "..,...,.......k..............,..",
    "..,...,...........XX.........,..",
    "..,....,..........XX.........,..",
    "..,.....,,,,,,,,,,,,,,,,,....,..",
    "..,.....................,....,..",
    "..,..PP.................,....,..",
    "..,..PP......HHH.........,...,..",
    "..,..........H...........,...,..",
    "..,..........H.....f.....,...,..",
    "..,.....OO...............,...,..",
    "..,.....O.......,,,,,,,,,....,..",
    "..,..........XX..............,..",
    "..,..k.......XX.........PP...,..",
    "..,.....................PP...,..",
    "...,,,,,,,,,,,,,,,,,,,,,,,,,,...",
    "R..............................R",
]

CASTLE = [
    "RR##########################RRRR",
    "R.#........................#..RR",
    "..#..######......######....#....",
    "..#..#cccc#......#cccc#....#....",
    "..#..#cccc#......#cccc#....#....",
    "..#..######cccccc######....#....",
    "..#........cccccc..........#....",
    "..##########cccccccc########....",
    "..........ZZZZZZZZZZ............",
    "..k.......ZZZZZZZZZZ.......f....",
    "..........ZZZZZZZZZZ............",
    "....OO....ZZZZZZZZZZ.....XX.....",
    "....O.....,,,,,,,,,,.....XX.....",
    "..........,........,............",
    ".....,,,,,,........,,,,,,.......",
    "..PP.,..................,..HHH..",
    "..PP.,.......f..........,..H....",
    ".....,..................,..H....",
    ".....,.....OO...........,.......",
    "..XX.,.....O............,...k...",
    "..XX.,,,,,,,,,,,,,,,,,,,,.......",
    "..........,.....................",
    "..HHHH....,...........PP........",
    "..H.......,...........PP....OO..",
    "..H.......,.................O...",
    "..........,,,,,,,,,,,,..........",
    ".....k..............,......XX...",
    "....OO..............,......XX...",
    "....O........f......,...........",
    "R...................,.........RR",
    "RR..........................RRRR",
    "RRRR......................RRRRRR",
]

# The castle grounds under a spell: the same walls, overgrown, with thorns across the yard.
CASTLE_DUSK = [row.replace("f", "X", 1) if i in (9, 16, 28) else row for i, row in enumerate(CASTLE)]

# Paths in tiles: (name, creature level, closed, points). The camp's horsemen ride the rim
# track (level 5); the cart circles the inner track (the cart's level, 6).
CAMP_PATHS = [
    ("Riders' rim", 5, True, [(2.5, 1.5), (29.5, 1.5), (30.5, 2.5), (30.5, 29.5), (29.5, 30.5),
                              (2.5, 30.5)]),
    ("Riders' cross", 5, False, [(2.5, 11.5), (8.5, 11.5), (16.5, 11.5), (18.5, 9.5), (24.5, 9.5),
                                 (25.5, 10.5), (26.5, 11.5), (30.5, 11.5)]),
    ("Cart loop", 6, True, [(8.5, 11.5), (16.5, 11.5), (18.5, 9.5), (24.5, 9.5), (26.5, 11.5),
                            (26.5, 19.5), (8.5, 19.5), (6.5, 17.5), (6.5, 13.5)]),
]
FORT_AT = (24.0, 5.0)  # inside the palisade, open to the south; the scene file places the fort there
CASTLE_ZONE = (10, 8, 10, 4)  # column, row, width, height in tiles
CASTLE_AT = (14.0, 4.5)  # between the towers; the trap template's castle stands on this point


def layers_of(rows):
    ground = base.grid(None)
    solid = {name: base.grid(None) for name in LOCKS}
    zone = base.grid(None)
    for r, row in enumerate(rows):
        assert len(row) == MAP_W, (r, len(row))
        for c, ch in enumerate(row):
            ground[r][c] = T[GROUND.get(ch, "grass")]
            if ch in OBSTACLE:
                layer, tile = OBSTACLE[ch]
                solid[layer][r][c] = T[tile]
                if tile == "water":
                    ground[r][c] = T["sand"]
            if ch == "Z":
                zone[r][c] = T["warning"]
    return ground, solid, zone


def surround(rows):
    """The map's own top-left 9 x 8 corner, repeated past the edge; scenery only."""
    g = base.grid(None)
    for r in range(8):
        for c in range(9):
            ch = rows[r + 12][c]
            g[r][c] = T[OBSTACLE[ch][1]] if ch in OBSTACLE and ch != "W" else T[GROUND.get(ch, "grass")]
    return g


def sorting(layer, order, **extra):
    return dict({"sortingLayer": layer, "sortingOrder": order}, **extra)


# Traps in tiles: gas vents on the hills and in the camp, crystals by the castle; each with the
# view zone its "trap_radius" names (6 x 6 tiles around it). The scene file's "traps" theme
# gives their look.
TRAPS = {
    "Level3": [("GasTrap", 26, 13), ("GasTrap", 7, 21)],
    "Level3-1": [("GasTrap", 20, 8), ("crystal", 22, 27)],
    "Level4": [("GasTrap", 14, 5), ("crystal", 20, 14)],
    "Level5": [("crystal", 26, 17), ("crystal", 7, 24)],
    "Level5-1": [("crystal", 26, 17), ("crystal", 7, 24)],
}


def write_map(level, look, rows, paths=(), castle=False, castle_at=None):
    tl = base.tile_layer
    enc = base.csv_data
    ground, solid, zone = layers_of(rows)
    next_id = [1]

    def new_id():
        next_id[0] += 1
        return next_id[0] - 1
    lines = ['<?xml version="1.0" encoding="UTF-8"?>']
    body = [' <properties>', '  <property name="surround" value="Surround"/>', ' </properties>',
            ' <tileset firstgid="1" source="%sTiles.tsx"/>' % look]
    body += tl(1, "Surround", meadow.gids(surround(rows)), sorting("layer1", -1), 1, enc)
    body += tl(2, "Ground", meadow.gids(ground), sorting("layer1", 0), 1, enc)
    body.append(' <group id="3" name="Obstacles">')
    order = {"Rocks": ("layer1", 2), "Puddles": ("layer1", 3), "Thorns": ("layer2", 0), "Hedges": ("layer3", 0)}
    for i, name in enumerate(("Rocks", "Puddles", "Thorns", "Hedges")):
        low, high = LOCKS[name]
        props = sorting(*order[name], level_lock_min=low, level_lock_max=high)
        body += tl(4 + i, name, meadow.gids(solid[name]), props, 2, enc)
    body.append(" </group>")
    lid = 8
    castle_objects = []
    if castle:
        # The warning fades in over the zone before each strike; the trigger under it is the
        # zone itself. Nothing of it blocks the way.
        body += tl(lid, "Castle warning", meadow.gids(zone), sorting("layer2", 5, dangerZone="sprite"), 1, enc)
        lid += 1
        c, r, w, h = CASTLE_ZONE
        castle_objects.append(base.obj(new_id(), "Castle zone", c, r, w=w, h=h,
                                       props={"dangerZone": "collider", "isTrigger": True}))
    if castle_at:
        castle_objects.append(base.obj(new_id(), "Castle", castle_at[0], castle_at[1], shape="point"))
    if castle_objects:
        body += base.object_layer(lid, "Castle", "#ff4040", None, castle_objects, 1)
        lid += 1
    traps = []
    for kind, c, r in TRAPS.get(level, []):
        trap, zone = new_id(), new_id()
        traps.append(base.obj(trap, kind, c, r, w=1, h=1, props={"trap_type": kind, "trap_radius": zone}))
        traps.append(base.obj(zone, kind + " view zone", c - 2.5, r - 2.5, w=6, h=6, shape="ellipse"))
    if traps:
        body += base.object_layer(lid, "Traps", "#ffa040", {"sortingLayer": "layer2"}, traps, 1)
        lid += 1
    for name, npc_level, closed, points in paths:
        x0, y0 = points[0]
        shape = "polygon" if closed else "polyline"
        o = base.obj(new_id(), name, x0, y0, shape=shape, points=base.relative(points))
        body += base.object_layer(lid, "Path level %d: %s" % (npc_level, name), "#40c0ff",
                                  {"npc_level_path": npc_level}, [o], 1)
        lid += 1
    lines.append('<map version="%s" tiledversion="%s" orientation="orthogonal" renderorder="right-down" '
                 'width="%d" height="%d" tilewidth="%d" tileheight="%d" infinite="0" nextlayerid="%d" '
                 'nextobjectid="%d">' % (base.TILED_VERSION + (MAP_W, MAP_H, TILE, TILE, lid, next_id[0])))
    lines += body
    lines.append("</map>")
    with open(os.path.join(MAPS, level + ".tmx"), "w", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


def main():
    for look in LOOKS:
        write_tileset(look)
    write_map("Level3", "Hills", HILLS)
    write_map("Level3-1", "Valley", VALLEY)
    write_map("Level4", "Camp", CAMP, CAMP_PATHS)
    write_map("Level5", "Castle", CASTLE, castle=True, castle_at=CASTLE_AT)
    # The side level's castle has no zone of its own: the map import strikes only Level5's.
    write_map("Level5-1", "CastleDusk", CASTLE_DUSK, castle_at=CASTLE_AT)


if __name__ == "__main__":
    main()
