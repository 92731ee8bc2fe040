#!/usr/bin/env python3
"""Writes the variable selection dialog's four marker pictures as 16 x 16 BMP files with a
16-colour table, into src/resources/ (the Windows build compiles them into the library's
resources with src/resources/markers.rc).

The pictures are drawn in the three greys that the platform's three-dimensional colour mapping
replaces by the user's button colours: RGB 128 (shadow), 192 (face) and 223 (light). A raised
picture has a white and a light edge at the top and left, a black and a shadow edge at the
bottom and right; a pressed one has them the other way round and its arrow one pixel further
right and down. The current-target pictures show a black arrow, the other-target pictures the
arrow's outline in the shadow grey.

Fixed pixels the tests of the Windows backend read: (2, 2) is the face grey in every picture,
(1, 1) the light grey and (14, 14) the shadow grey in a raised picture, (0, 0) white in a raised
picture, and (6, 8) black in MARKER_CURRENT.

Usage: scripts/make-marker-bitmaps.py
"""
import os
import struct

SIZE = 16
BLACK, SHADOW, FACE, LIGHT, WHITE = 0, 1, 2, 3, 4
PALETTE = [(0, 0, 0), (128, 128, 128), (192, 192, 192), (223, 223, 223), (255, 255, 255)]
PALETTE += [(0, 0, 0)] * (16 - len(PALETTE))


def picture(current, pressed):
    pixels = [[FACE] * SIZE for _ in range(SIZE)]
    outer_lead, inner_lead = (BLACK, SHADOW) if pressed else (WHITE, LIGHT)
    outer_trail, inner_trail = (WHITE, LIGHT) if pressed else (BLACK, SHADOW)
    last = SIZE - 1
    for i in range(SIZE):
        pixels[last][i] = pixels[i][last] = outer_trail
    for i in range(1, last):
        pixels[last - 1][i] = pixels[i][last - 1] = inner_trail
    for i in range(last):
        pixels[0][i] = pixels[i][0] = outer_lead
    for i in range(1, last - 1):
        pixels[1][i] = pixels[i][1] = inner_lead
    # A triangle pointing right: column 5 + w holds rows 4 + w to 12 - w, w = 0 to 4.
    shift = 1 if pressed else 0
    for w in range(5):
        x = 5 + w + shift
        top, bottom = 4 + w + shift, 12 - w + shift
        for y in range(top, bottom + 1):
            edge = w == 0 or w == 4 or y in (top, bottom)
            if current:
                pixels[y][x] = BLACK
            elif edge:
                pixels[y][x] = SHADOW
    return pixels


def bmp(pixels):
    row_bytes = (SIZE * 4 + 31) // 32 * 4
    rows = b""
    for row in reversed(pixels):  # bottom-up
        packed = bytes((row[i] << 4) | row[i + 1] for i in range(0, SIZE, 2))
        rows += packed + b"\0" * (row_bytes - len(packed))
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in PALETTE)
    info = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE, 1, 4, 0, len(rows), 2835, 2835, 16, 0)
    offset = 14 + len(info) + len(palette)
    header = struct.pack("<2sIHHI", b"BM", offset + len(rows), 0, 0, offset)
    return header + info + palette + rows


def main():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src", "resources")
    for name, current, pressed in [("marker_current", True, False),
                                   ("marker_current_down", True, True),
                                   ("marker_other", False, False),
                                   ("marker_other_down", False, True)]:
        with open(os.path.join(folder, name + ".bmp"), "wb") as f:
            f.write(bmp(picture(current, pressed)))


if __name__ == "__main__":
    main()
