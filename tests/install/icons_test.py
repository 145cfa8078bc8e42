#!/usr/bin/env python3
"""The icon theme's pictures are the program's own icon: each PNG is the
16 or 32 pixel image of res/icon.cpp scaled by a whole multiple, pixel for
pixel, and the SVG draws the 32 pixel image.
Usage: icons_test.py HICOLOR_DIR ICON_CPP NAME"""
import re
import struct
import sys
import zlib


def icon_images(source):
    text = open(source).read()
    palette = [int(v, 16) for v in re.findall(r"0x([0-9A-Fa-f]{6})", text.split("kPalette", 1)[1].split("};", 1)[0])]
    images = {}
    for name, size in (("kRows32", 32), ("kRows16", 16)):
        body = text.split(f"const char {name}[] =", 1)[1].split(";", 1)[0]
        rows = "".join(re.findall(r'"([^"]*)"', body))
        assert len(rows) == size * size, f"{name} has {len(rows)} pixels"
        images[size] = [None if c == "." else palette[int(c, 16)] for c in rows]
    return images


def read_png(path):
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", f"{path}: not a PNG"
    at, idat, width = 8, b"", None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        crc = struct.unpack(">I", data[at + 8 + length:at + 12 + length])[0]
        assert zlib.crc32(kind + body) == crc, f"{path}: bad CRC in {kind}"
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert (depth, colour) == (8, 6), f"{path}: not 8-bit RGBA"
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    raw = zlib.decompress(idat)
    pixels, stride = [], width * 4 + 1
    for y in range(height):
        row = raw[y * stride:(y + 1) * stride]
        assert row[0] == 0, f"{path}: filtered row"
        for x in range(width):
            r, g, b, a = row[1 + 4 * x:5 + 4 * x]
            pixels.append(None if a == 0 else (r << 16) | (g << 8) | b)
    return width, height, pixels


def svg_pixels(path, size):
    pixels = [None] * (size * size)
    for x, y, w, h, fill in re.findall(
            r'<rect x="(\d+)" y="(\d+)" width="(\d+)" height="(\d+)" fill="#([0-9A-F]{6})"/>', open(path).read()):
        for yy in range(int(y), int(y) + int(h)):
            for xx in range(int(x), int(x) + int(w)):
                pixels[yy * size + xx] = int(fill, 16)
    return pixels


def main():
    hicolor, source, name = sys.argv[1:4]
    images = icon_images(source)
    failures = 0
    for size in (16, 32, 48, 64, 128):
        width, height, pixels = read_png(f"{hicolor}/{size}x{size}/apps/{name}.png")
        base = 32 if size % 32 == 0 else 16
        factor = size // base
        expected = [images[base][(y // factor) * base + x // factor] for y in range(size) for x in range(size)]
        if (width, height) != (size, size) or pixels != expected:
            print(f"FAIL: the {size} pixel icon is not the {base} pixel image scaled {factor} times")
            failures += 1
    if svg_pixels(f"{hicolor}/scalable/apps/{name}.svg", 32) != images[32]:
        print("FAIL: the scalable icon does not draw the 32 pixel image")
        failures += 1
    sys.exit(1 if failures else 0)


main()
