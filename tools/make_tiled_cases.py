#!/usr/bin/env python3
"""Writes the importer's fixture maps for maps as Tiled users make them, under
tests/tiled/maps/users/: a tile set without a columns attribute (with margin and spacing, and
one whose image gives no width), a transparent colour, an animated tile, a tile id beyond its
tile set's count, and a map saved as JSON. Standard library only; the PNG writer comes from
make_test_map_tiles.py. Run it again after changing it and commit what it writes."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_test_map_tiles as base  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "tiled", "maps", "users")
T = 16
# One colour per tile, so a test can tell which tile an atlas rectangle shows.
COLOURS = [(200, 40, 40, 255), (40, 200, 40, 255), (40, 40, 200, 255),
           (200, 200, 40, 255), (200, 40, 200, 255), (40, 200, 200, 255)]
MAGENTA = (255, 0, 255, 255)


def atlas(name, columns, rows, margin, spacing, background=(0, 0, 0, 0), inset=0):
    """Tiles of solid colours on `background`; `inset` pixels of background inside each tile."""
    w = 2 * margin + columns * T + (columns - 1) * spacing
    h = 2 * margin + rows * T + (rows - 1) * spacing

    def pixel(x, y):
        cx, cy = x - margin, y - margin
        col, px = divmod(cx, T + spacing) if cx >= 0 else (-1, 0)
        row, py = divmod(cy, T + spacing) if cy >= 0 else (-1, 0)
        if col < 0 or row < 0 or col >= columns or row >= rows or px >= T or py >= T:
            return background
        if px < inset or py < inset or px >= T - inset or py >= T - inset:
            return background
        return COLOURS[(row * columns + col) % len(COLOURS)]

    base.write_png(os.path.join(OUT, name), w, h, pixel)
    return w, h


def tmx(name, tilesets, layer_rows, width, height, layer_name="Ground"):
    data = ",\n".join(",".join(str(v) for v in row) for row in layer_rows)
    text = ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<map version="1.8" tiledversion="1.8.2" orientation="orthogonal" renderorder="right-down" '
            'width="%d" height="%d" tilewidth="%d" tileheight="%d" infinite="0" nextlayerid="2" '
            'nextobjectid="1">\n%s'
            ' <layer id="1" name="%s" width="%d" height="%d">\n  <data encoding="csv">\n%s\n</data>\n'
            ' </layer>\n</map>\n') % (width, height, T, T, tilesets, layer_name, width, height, data)
    with open(os.path.join(OUT, name), "w") as f:
        f.write(text)


def main():
    os.makedirs(OUT, exist_ok=True)
    # No columns: 3 x 2 tiles with a margin of 1 and a spacing of 2 (the editor counts 3).
    w, h = atlas("margin_sheet.png", 3, 2, 1, 2)
    tmx("no_columns.tmx",
        ' <tileset firstgid="1" name="spaced" tilewidth="16" tileheight="16" spacing="2" margin="1" '
        'tilecount="6">\n  <image source="margin_sheet.png" width="%d" height="%d"/>\n </tileset>\n'
        ' <tileset firstgid="7" name="unsized" tilewidth="16" tileheight="16" spacing="2" margin="1" '
        'tilecount="6">\n  <image source="margin_sheet.png"/>\n </tileset>\n' % (w, h),
        [[1, 2, 3], [4, 5, 6], [7, 11, 12]], 3, 3)
    # A magenta background the tile set names as its transparent colour.
    w, h = atlas("magenta_sheet.png", 2, 1, 0, 0, background=MAGENTA, inset=4)
    tmx("trans.tmx",
        ' <tileset firstgid="1" name="keyed" tilewidth="16" tileheight="16" tilecount="2" columns="2">\n'
        '  <image source="magenta_sheet.png" trans="ff00ff" width="%d" height="%d"/>\n </tileset>\n' % (w, h),
        [[1, 2]], 2, 1)
    # Tile 0 plays tiles 1 (100 ms) and 2 (300 ms).
    w, h = atlas("plain_sheet.png", 3, 1, 0, 0)
    tmx("animated.tmx",
        ' <tileset firstgid="1" name="anim" tilewidth="16" tileheight="16" tilecount="3" columns="3">\n'
        '  <image source="plain_sheet.png" width="%d" height="%d"/>\n'
        '  <tile id="0">\n   <animation>\n    <frame tileid="1" duration="100"/>\n'
        '    <frame tileid="2" duration="300"/>\n   </animation>\n  </tile>\n </tileset>\n' % (w, h),
        [[1, 3]], 2, 1)
    # Four tiles in the set; cell (2, 1) asks for the seventh.
    tmx("beyond_count.tmx",
        ' <tileset firstgid="1" name="four" tilewidth="16" tileheight="16" tilecount="4" columns="2">\n'
        '  <image source="plain_sheet.png" width="48" height="16"/>\n </tileset>\n',
        [[1, 2, 3], [4, 1, 7]], 3, 2)
    with open(os.path.join(OUT, "saved_as_json.tmj"), "w") as f:
        f.write('{ "type": "map", "version": "1.8", "orientation": "orthogonal", "width": 1, "height": 1,\n'
                '  "tilewidth": 16, "tileheight": 16, "layers": [], "tilesets": [] }\n')


if __name__ == "__main__":
    main()
