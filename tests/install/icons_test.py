#!/usr/bin/env python3
"""The icon theme's pictures are the program's own icon: each PNG is the
16 or 32 pixel image of res/icon.cpp scaled by a whole multiple, pixel for
pixel, and the SVG draws the same picture as shapes: rendered at 32 pixels
it covers the 32 pixel image's pixels in its colours, and rendered large its
edges are smooth, not a grid of squares.
Usage: icons_test.py HICOLOR_DIR ICON_CPP NAME"""
import re
import shutil
import struct
import subprocess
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


def render(path, size):
    """The SVG rendered by librsvg at size by size: (r, g, b, a) per pixel."""
    png = subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), path],
                         capture_output=True, check=True).stdout
    raw = subprocess.run(["convert", "png:-", "-depth", "8", "rgba:-"], input=png,
                         capture_output=True, check=True).stdout
    assert len(raw) == size * size * 4, f"{path}: rendered {len(raw)} bytes at {size} pixels"
    return [tuple(raw[i:i + 4]) for i in range(0, len(raw), 4)]


def nearest(palette, r, g, b):
    return min(palette, key=lambda p: ((p >> 16) - r) ** 2 + (((p >> 8) & 255) - g) ** 2 + ((p & 255) - b) ** 2)


def svg_failures(path, image, palette):
    """What keeps the SVG from being the 32 pixel image drawn as shapes."""
    text = open(path).read()
    failures = []
    if "crispEdges" in text or len(re.findall(r"<rect\b", text)) > 4:
        failures.append("the scalable icon is a grid of pixels")
    if not re.search(r"<(circle|ellipse|path)\b", text):
        failures.append("the scalable icon draws no shapes")
    colours = {int(c, 16) for c in re.findall(r'(?:fill|stroke)="#([0-9A-Fa-f]{6})"', text)}
    if not colours or not colours <= set(palette):
        failures.append(f"the scalable icon uses colours outside the icon's: {sorted(colours - set(palette))}")
    small = render(path, 32)
    covered = sum((a >= 128) == (want is not None) for (r, g, b, a), want in zip(small, image))
    both = [(nearest(palette, r, g, b), want) for (r, g, b, a), want in zip(small, image) if a >= 128 and want is not None]
    alike = sum(got == want for got, want in both)
    if covered < 0.95 * len(image):
        failures.append(f"at 32 pixels the scalable icon covers {covered} of 1024 pixels as the image does")
    if not both or alike < 0.8 * len(both):
        failures.append(f"at 32 pixels {alike} of {len(both)} pixels have the image's colour")
    # Smooth edges: a picture drawn as squares, rendered at 256 pixels, has
    # none of the half-covered pixels that anti-aliased curves leave.
    large = render(path, 256)
    edges = sum(0 < a < 255 for r, g, b, a in large) + sum(
        a == 255 and (r << 16 | g << 8 | b) not in palette for r, g, b, a in large)
    if edges < 1000:
        failures.append(f"at 256 pixels the scalable icon has {edges} smoothed edge pixels: it is blocky")
    return failures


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
    if failures:
        sys.exit(1)
    if not (shutil.which("rsvg-convert") and shutil.which("convert")):
        print("skipped: the scalable icon needs rsvg-convert and convert to be rendered")
        sys.exit(77)
    palette = sorted({c for c in images[32] if c is not None} | {c for c in images[16] if c is not None})
    for failure in svg_failures(f"{hicolor}/scalable/apps/{name}.svg", images[32], palette):
        print(f"FAIL: {failure}")
        failures += 1
    sys.exit(1 if failures else 0)


main()
