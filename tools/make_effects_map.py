#!/usr/bin/env python3
"""Writes a small map that shows the map effects (assets/maps/EffectsMap.tmx with its tile set
EffectsTiles.png/.tsx): a meadow under a leafy canopy drawn in parallax, a cloud layer that
scrolls for ever, a group of boulders that shakes when bumped, and a meadow past the map's
edge. Standard library only; the
PNG writer and the XML helpers come from make_test_map_tiles.py. Run it again after changing it
and commit what it writes."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_test_map_tiles as base  # noqa: E402

from make_test_map_tiles import noise, shade, grass  # noqa: E402

OUT = base.OUT
TILE = 32
COLUMNS = 4
W, H = 16, 12
TILESET = "EffectsTiles"
CLEAR = (0, 0, 0, 0)
GRASS, LEAVES, CLOUD, BOULDER = 1, 2, 3, 4  # gids


def leaves(x, y):
    cx, cy = x - 16, y - 16
    r = math.hypot(cx, cy) + (noise(x // 3, y // 3, 5) - 0.5) * 8
    if r > 15:
        return CLEAR
    return shade((40, 104, 44), (noise(x, y, 6) - 0.5) * 40 - r)


def cloud(x, y):
    d = min(math.hypot(x - 10, y - 18) / 9, math.hypot(x - 20, y - 14) / 11, math.hypot(x - 26, y - 20) / 6)
    if d > 1:
        return CLEAR
    return (250, 250, 255, int(170 * (1 - d * d)))


def boulder(x, y):
    d = math.hypot((x - 16) / 13, (y - 17) / 11)
    if d > 1:
        return grass(x, y, 3)
    light = -(x - 10) - (y - 10)
    return shade((128, 124, 116), light * 1.2 + (noise(x, y, 9) - 0.5) * 18)


def tileset_pixel(x, y):
    kind = x // TILE
    return (grass, leaves, cloud, boulder)[kind](x % TILE, y % TILE)


def write_tsx(path):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<tileset version="%s" tiledversion="%s" name="%s" tilewidth="32" tileheight="32" '
             'tilecount="%d" columns="%d">' % (base.TILED_VERSION + (TILESET, COLUMNS, COLUMNS)),
             ' <image source="%s.png" width="%d" height="%d"/>' % (TILESET, COLUMNS * TILE, TILE),
             ' <tile id="3">',
             '  <objectgroup draworder="index" id="2">',
             '   <object id="1" x="4" y="6" width="24" height="22"/>',
             '  </objectgroup>',
             ' </tile>',
             '</tileset>']
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


def rows(cell):
    return [[cell(x, y) for x in range(W)] for y in range(H)]


def layer(lid, name, cells, props, indent=1):
    pad = " " * indent
    return (['%s<layer id="%d" name="%s" width="%d" height="%d">' % (pad, lid, name, W, H)]
            + base.properties(props, indent + 1) + base.csv_data(cells, indent + 1) + [pad + "</layer>"])


def write_map(path):
    canopy = rows(lambda x, y: LEAVES if (x < 4 or y < 2 or x > 12) and noise(x, y, 11) > 0.25 else 0)
    clouds = rows(lambda x, y: CLOUD if noise(x, y, 21) > 0.88 else 0)
    boulders = rows(lambda x, y: BOULDER if (x, y) in ((7, 6), (8, 6), (8, 7), (10, 8)) else 0)
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<map version="%s" tiledversion="%s" orientation="orthogonal" renderorder="right-down" '
           'width="%d" height="%d" tilewidth="32" tileheight="32" infinite="0" nextlayerid="8" '
           'nextobjectid="2">' % (base.TILED_VERSION + (W, H)),
           ' <properties>', '  <property name="surround" value="Surround"/>', ' </properties>',
           ' <tileset firstgid="1" source="%s.tsx"/>' % TILESET]
    # Past the edge: meadow with a boulder now and then, a 5 x 4 patch repeated.
    out += layer(7, "Surround", rows(lambda x, y: (BOULDER if (x, y) in ((1, 1), (3, 3)) else GRASS)
                                     if x < 5 and y < 4 else 0), {"sortingLayer": "layer1", "sortingOrder": -1})
    out += layer(1, "Ground", rows(lambda x, y: GRASS), {"sortingLayer": "layer1"})
    out += [' <group id="2" name="Boulders">']
    out += layer(3, "BoulderTiles", boulders, {"sortingLayer": "layer2"}, 2)
    out += ['  <objectgroup id="4" name="BoulderBump">']
    out += base.properties({"shakeSiblingsOnCollide": True}, 3)
    out += base.map_object(1, "bump", 7, 6, 3, w=2, h=2)
    out += ['  </objectgroup>', ' </group>']
    out += layer(5, "Canopy", canopy, {"sortingLayer": "layer4", "parallax_value": 0.2,
                                       "parallax_direction": "left"})
    out += layer(6, "Clouds", clouds, {"sortingLayer": "layer5", "moveClouds": True})
    out.append("</map>")
    with open(path, "w") as f:
        f.write("\n".join(out) + "\n")


def main():
    base.write_png(os.path.join(OUT, TILESET + ".png"), COLUMNS * TILE, TILE, tileset_pixel)
    write_tsx(os.path.join(OUT, TILESET + ".tsx"))
    write_map(os.path.join(OUT, "EffectsMap.tmx"))


if __name__ == "__main__":
    main()
