#!/usr/bin/env python3
"""Makes the game's desktop icons from its own showroom picture (docs/showroom.png): a square
cut round the red and the wooden barrel, scaled down for each hicolor size.

    python3 tools/icon/make_icons.py          writes app/desktop/icons/<size>/shatterhouse.png
    python3 tools/icon/make_icons.py --check  exits 1 naming each icon that differs

Plain Python (zlib only), so it runs wherever the scene generators run."""
import argparse
import pathlib
import struct
import sys
import zlib

ROOT = pathlib.Path(__file__).resolve().parents[2]
SOURCE = ROOT / "docs" / "showroom.png"
OUT = ROOT / "app" / "desktop" / "icons"
# Left, top and side of the square, in pixels of the 1280 x 720 showroom picture.
CUT = (915, 270, 256)
SIZES = (32, 48, 64, 128, 256)


def read_png(path):
    data = path.read_bytes()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path}: not a PNG")
    pos, idat, head = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            head = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = head
    channels = {2: 3, 6: 4}.get(colour)
    if depth != 8 or channels is None or interlace:
        sys.exit(f"{path}: only 8-bit RGB or RGBA without interlace is read")
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev, pos = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[pos], bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = prev[i]
            corner = prev[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                pred = left if pa <= pb and pa <= pc else (up if pb <= pc else corner)
                line[i] = (line[i] + pred) & 255
        rows.append([tuple(line[x * channels:x * channels + 3]) for x in range(width)])
        prev = line
    return rows


def scaled(pixels, left, top, side, size):
    """Averages each block of the square into one pixel of a size x size picture."""
    out = []
    for y in range(size):
        y0, y1 = top + y * side // size, top + (y + 1) * side // size
        line = []
        for x in range(size):
            x0, x1 = left + x * side // size, left + (x + 1) * side // size
            block = [pixels[yy][xx] for yy in range(y0, y1) for xx in range(x0, x1)]
            line.append(tuple(sum(p[c] for p in block) // len(block) for c in range(3)))
        out.append(line)
    return out


def png_bytes(rows):
    height, width = len(rows), len(rows[0])
    raw = b"".join(b"\x00" + bytes(c for p in line for c in p) for line in rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="exit 1 naming each icon that differs")
    args = parser.parse_args()
    pixels = read_png(SOURCE)
    left, top, side = CUT
    differs = []
    for size in SIZES:
        target = OUT / f"{size}x{size}" / "shatterhouse.png"
        made = png_bytes(scaled(pixels, left, top, side, size))
        if args.check:
            if not target.exists() or target.read_bytes() != made:
                differs.append(str(target.relative_to(ROOT)))
        else:
            target.parent.mkdir(parents=True, exist_ok=True)
            target.write_bytes(made)
    for name in differs:
        print(f"differs: {name}")
    return 1 if differs else 0


if __name__ == "__main__":
    sys.exit(main())
