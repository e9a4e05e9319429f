#!/usr/bin/env python3
"""Draws the development server's pictures into images/ beside this script.

    python3 tools/crosspromo-server/make_images.py

One 128x128 icon a game of catalogue.json (a coloured rounded square with a shape of its own)
and the two banner backgrounds, banner_h.png (512x128) and banner_v.png (128x512). Standard
library only: the PNGs are written with zlib and struct. Every run writes the same bytes.
"""

import json
import math
import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
IMAGES = os.path.join(HERE, "images")
SAMPLES = 4  # per side of a pixel: edges are smoothed over 4x4 sub-samples


def write_png(path, width, height, rows):
    """Writes RGBA rows (each a bytes of width*4) as an 8-bit RGBA PNG."""
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    raw = b"".join(b"\x00" + row for row in rows)
    png = (b"\x89PNG\r\n\x1a\n"
           + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
           + chunk(b"IDAT", zlib.compress(raw, 9))
           + chunk(b"IEND", b""))
    with open(path, "wb") as f:
        f.write(png)


def rounded_rect(w, h, r):
    """Inside test of a w x h rectangle with corner radius r, origin at its top left."""
    def inside(x, y):
        cx = min(max(x, r), w - r)
        cy = min(max(y, r), h - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r and 0 <= x <= w and 0 <= y <= h
    return inside


def polygon(points):
    """Even-odd inside test of a closed polygon."""
    def inside(x, y):
        hit = False
        n = len(points)
        for i in range(n):
            x1, y1 = points[i]
            x2, y2 = points[(i + 1) % n]
            if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
                hit = not hit
        return hit
    return inside


def star(cx, cy, outer, inner, tips=5):
    pts = []
    for i in range(tips * 2):
        a = -math.pi / 2 + i * math.pi / tips
        rad = outer if i % 2 == 0 else inner
        pts.append((cx + rad * math.cos(a), cy + rad * math.sin(a)))
    return polygon(pts)


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r_out, r_in):
    return lambda x, y: r_in * r_in <= (x - cx) ** 2 + (y - cy) ** 2 <= r_out * r_out


def ellipse(cx, cy, rx, ry):
    return lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1


def heart(cx, cy, size):
    def inside(x, y):
        u = (x - cx) / size
        v = -(y - cy) / size + 0.25
        return (u * u + v * v - 1) ** 3 - u * u * v ** 3 <= 0
    return inside


def union(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


# One shape a picture name; the icons' names come from the catalogue.
SHAPES = {
    "bubble_bakery.png": union(circle(50, 70, 22), circle(80, 58, 16), circle(74, 88, 11)),
    "pancake_party.png": union(ellipse(64, 88, 40, 10), ellipse(64, 66, 38, 10),
                               ellipse(64, 44, 36, 10)),
    "muffin_meadow.png": heart(64, 64, 30),
    "soup_submarine.png": ring(64, 64, 36, 20),
    "waffle_windmill.png": star(64, 66, 42, 18),
    "berry_balloon_ride.png": polygon([(64, 22), (104, 98), (24, 98)]),
}

# Background and shape colours of each icon.
COLOURS = {
    "bubble_bakery.png": ((255, 143, 171), (255, 255, 255)),
    "pancake_party.png": ((255, 196, 77), (166, 98, 38)),
    "muffin_meadow.png": ((126, 211, 133), (214, 51, 108)),
    "soup_submarine.png": ((86, 170, 235), (255, 236, 110)),
    "waffle_windmill.png": ((178, 132, 230), (255, 214, 90)),
    "berry_balloon_ride.png": ((255, 120, 90), (90, 60, 160)),
}


def render(width, height, colour_at):
    """Rows of RGBA bytes; colour_at(x, y) gives (r, g, b, a) of a sub-sample or None."""
    rows = []
    n = SAMPLES * SAMPLES
    for py in range(height):
        row = bytearray()
        for px in range(width):
            r = g = b = a = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    c = colour_at(px + (sx + 0.5) / SAMPLES, py + (sy + 0.5) / SAMPLES)
                    if c is not None:
                        r += c[0] * c[3]
                        g += c[1] * c[3]
                        b += c[2] * c[3]
                        a += c[3]
            if a:
                row += bytes((round(r / a), round(g / a), round(b / a), round(a / n)))
            else:
                row += b"\x00\x00\x00\x00"
        rows.append(bytes(row))
    return rows


def icon(name):
    back, front = COLOURS[name]
    square = rounded_rect(120, 120, 26)
    shape = SHAPES[name]
    darker = tuple(max(0, c - 40) for c in back)

    def colour_at(x, y):
        if not square(x - 4, y - 4):
            return None
        if shape(x, y):
            return front + (255,)
        if not rounded_rect(112, 112, 22)(x - 8, y - 8):
            return darker + (255,)  # a rim, so the icon stands out on white
        return back + (255,)

    return render(128, 128, colour_at)


def banner(width, height):
    """A soft gradient panel with a row of dots along its long side."""
    top, bottom = (255, 229, 180), (255, 170, 140)
    long_side = max(width, height)
    frame = rounded_rect(width - 4, height - 4, 20)
    dot_r = 7
    dots = [circle(*((p, 14) if width > height else (14, p)), dot_r)
            for p in range(28, long_side - 24, 40)]
    dots += [circle(*((p, height - 14) if width > height else (width - 14, p)), dot_r)
             for p in range(48, long_side - 24, 40)]

    def colour_at(x, y):
        if not frame(x - 2, y - 2):
            return None
        if any(d(x, y) for d in dots):
            return (255, 255, 255, 200)
        t = (y / height) if width > height else (x / width)
        return tuple(round(top[i] + (bottom[i] - top[i]) * t) for i in range(3)) + (255,)

    return render(width, height, colour_at)


def main():
    os.makedirs(IMAGES, exist_ok=True)
    with open(os.path.join(HERE, "catalogue.json"), encoding="utf-8") as f:
        icons = [g["icon"] for g in json.load(f)["games"]]
    missing = [i for i in icons if i not in SHAPES]
    if missing:
        sys.exit("make_images.py: no shape for the icon(s) " + ", ".join(missing))
    for name in icons:
        write_png(os.path.join(IMAGES, name), 128, 128, icon(name))
    write_png(os.path.join(IMAGES, "banner_h.png"), 512, 128, banner(512, 128))
    write_png(os.path.join(IMAGES, "banner_v.png"), 128, 512, banner(128, 512))
    print("wrote %d icons and 2 banner backgrounds into %s" % (len(icons), IMAGES))


if __name__ == "__main__":
    main()
