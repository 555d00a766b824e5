#!/usr/bin/env python3
"""Draws the library's banner bitmaps and icons and writes them next to this script.

Run once after changing a picture; the .bmp and .ico files it writes are kept in the tree and
embedded into the library at build time. Banner bitmaps are 32 x 32, 24 bits per pixel, with
magenta (255, 0, 255) where the banner's gradient is to show through. Icons are 32 x 32,
24 bits per pixel, with an AND mask for their transparent parts.
"""

import math
import os
import struct

SIZE = 32
MAGENTA = (255, 0, 255)
HERE = os.path.dirname(os.path.abspath(__file__))


class Canvas:
    def __init__(self, background=MAGENTA):
        self.px = [[background] * SIZE for _ in range(SIZE)]

    def set(self, x, y, colour):
        if 0 <= x < SIZE and 0 <= y < SIZE:
            self.px[y][x] = colour

    def rect(self, x0, y0, x1, y1, colour):
        """Fills [x0, x1) x [y0, y1)."""
        for y in range(y0, y1):
            for x in range(x0, x1):
                self.set(x, y, colour)

    def frame(self, x0, y0, x1, y1, colour):
        for x in range(x0, x1):
            self.set(x, y0, colour)
            self.set(x, y1 - 1, colour)
        for y in range(y0, y1):
            self.set(x0, y, colour)
            self.set(x1 - 1, y, colour)

    def disc(self, cx, cy, r, colour):
        for y in range(SIZE):
            for x in range(SIZE):
                if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                    self.set(x, y, colour)

    def ring(self, cx, cy, r, width, colour):
        for y in range(SIZE):
            for x in range(SIZE):
                d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
                if r - width <= d <= r:
                    self.set(x, y, colour)

    def polygon(self, points, colour):
        for y in range(SIZE):
            for x in range(SIZE):
                if inside(points, x + 0.5, y + 0.5):
                    self.set(x, y, colour)

    def line(self, x0, y0, x1, y1, colour, width=1):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1) * 4
        for i in range(steps + 1):
            t = i / steps
            x = x0 + (x1 - x0) * t
            y = y0 + (y1 - y0) * t
            for dy in range(width):
                for dx in range(width):
                    self.set(int(round(x)) + dx, int(round(y)) + dy, colour)


def inside(points, x, y):
    result = False
    j = len(points) - 1
    for i in range(len(points)):
        xi, yi = points[i]
        xj, yj = points[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            result = not result
        j = i
    return result


def dib_rows(canvas):
    """Bottom-up rows of BGR triples, each padded to 4 bytes (32 * 3 needs none)."""
    out = bytearray()
    for y in range(SIZE - 1, -1, -1):
        for (r, g, b) in canvas.px[y]:
            out += bytes((b, g, r))
    return bytes(out)


def info_header(height):
    return struct.pack("<IiiHHIIiiII", 40, SIZE, height, 1, 24, 0, SIZE * SIZE * 3, 3780, 3780, 0, 0)


def write_bmp(name, canvas):
    body = info_header(SIZE) + dib_rows(canvas)
    data = struct.pack("<2sIHHI", b"BM", 14 + len(body), 0, 0, 54) + body
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)


def write_ico(name, canvas):
    """Magenta pixels of the canvas become transparent through the AND mask."""
    mask = bytearray()
    for y in range(SIZE - 1, -1, -1):
        bits = 0
        for x in range(SIZE):
            bits = (bits << 1) | (1 if canvas.px[y][x] == MAGENTA else 0)
        mask += struct.pack(">I", bits)
    shown = Canvas()
    for y in range(SIZE):
        for x in range(SIZE):
            c = canvas.px[y][x]
            shown.px[y][x] = (0, 0, 0) if c == MAGENTA else c
    image = info_header(SIZE * 2) + dib_rows(shown) + bytes(mask)
    directory = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 24, len(image), 22)
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(directory + image)


BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
DARK_GREY = (96, 96, 96)
BLUE = (30, 70, 170)
LIGHT_BLUE = (120, 160, 230)
GREEN = (20, 140, 40)
RED = (200, 30, 30)
YELLOW = (240, 200, 40)
DARK_YELLOW = (170, 130, 20)


def run_start():
    """A sample vial beside a green start arrow."""
    c = Canvas()
    c.rect(3, 6, 11, 28, (200, 220, 240))
    c.frame(3, 6, 11, 28, DARK_GREY)
    c.rect(2, 3, 12, 7, BLUE)
    c.rect(4, 18, 10, 27, LIGHT_BLUE)
    c.disc(22, 17, 9.5, GREEN)
    c.polygon([(19, 11), (19, 23), (28, 17)], WHITE)
    return c


def quantify():
    """A bar chart: three bars on two axes."""
    c = Canvas()
    c.rect(3, 3, 5, 29, BLACK)
    c.rect(3, 27, 30, 29, BLACK)
    c.rect(8, 17, 13, 27, BLUE)
    c.rect(15, 9, 20, 27, RED)
    c.rect(22, 13, 27, 27, GREEN)
    return c


def profiling():
    """A chromatogram: a trace with peaks on a white card."""
    c = Canvas()
    c.rect(2, 4, 30, 28, WHITE)
    c.frame(2, 4, 30, 28, DARK_GREY)
    prev = None
    for x in range(4, 28):
        y = 25 - 17 * math.exp(-((x - 10) / 2.0) ** 2) - 11 * math.exp(-((x - 20) / 2.5) ** 2)
        point = (x, int(round(y)))
        if prev:
            c.line(prev[0], prev[1], point[0], point[1], RED)
        prev = point
    return c


def calibration():
    """A target: rings with cross hairs."""
    c = Canvas()
    c.disc(16, 16, 14, WHITE)
    c.ring(16, 16, 14, 2.2, RED)
    c.ring(16, 16, 9, 2.2, RED)
    c.disc(16, 16, 3.5, RED)
    c.rect(15, 0, 17, 32, BLACK)
    c.rect(0, 15, 32, 17, BLACK)
    c.disc(16, 16, 1.5, YELLOW)
    return c


def psd():
    """A fragment spectrum: sticks of different heights on a base line."""
    c = Canvas()
    c.rect(2, 27, 30, 29, BLACK)
    for x, top in [(5, 20), (9, 12), (12, 22), (16, 4), (20, 16), (23, 24), (27, 10)]:
        c.rect(x, top, x + 2, 27, BLUE)
    c.polygon([(16, 1), (13, 5), (19, 5)], RED)
    return c


def qc():
    """A clipboard with a green tick."""
    c = Canvas()
    c.rect(5, 4, 27, 31, (200, 160, 100))
    c.rect(8, 8, 24, 29, WHITE)
    c.rect(11, 2, 21, 7, DARK_GREY)
    c.line(10, 18, 14, 23, GREEN, 3)
    c.line(14, 23, 22, 11, GREEN, 3)
    return c


def folder():
    """The browse buttons' folder."""
    c = Canvas()
    c.polygon([(2, 8), (12, 8), (14, 11), (29, 11), (29, 27), (2, 27)], DARK_YELLOW)
    c.polygon([(5, 14), (31, 14), (28, 27), (2, 27)], YELLOW)
    c.line(2, 27, 29, 27, DARK_YELLOW)
    return c


def document(colour, marks):
    """A page with a folded corner, a coloured band and `marks` lines of text."""
    c = Canvas()
    c.polygon([(6, 2), (21, 2), (27, 8), (27, 30), (6, 30)], WHITE)
    c.polygon([(21, 2), (21, 8), (27, 8)], (200, 200, 200))
    c.line(6, 2, 21, 2, DARK_GREY)
    c.line(21, 2, 27, 8, DARK_GREY)
    c.line(27, 8, 27, 30, DARK_GREY)
    c.line(6, 30, 27, 30, DARK_GREY)
    c.line(6, 2, 6, 30, DARK_GREY)
    c.rect(9, 11, 25, 15, colour)
    for i in range(marks):
        c.rect(9, 18 + 3 * i, 24 - 2 * (i % 2), 19 + 3 * i, DARK_GREY)
    return c


def application():
    """The library's own mark: a peak over the banner's blue."""
    c = Canvas()
    for y in range(2, 30):
        t = (y - 2) / 27
        c.rect(2, y, 30, y + 1, (int(167 + 88 * t), int(189 + 66 * t), int(233 + 22 * t)))
    c.frame(2, 2, 30, 30, BLUE)
    prev = None
    for x in range(4, 28):
        y = 26 - 20 * math.exp(-((x - 16) / 3.0) ** 2)
        point = (x, int(round(y)))
        if prev:
            c.line(prev[0], prev[1], point[0], point[1], RED)
        prev = point
    return c


def main():
    write_bmp("bitmap9003.bmp", run_start())
    write_bmp("bitmap9004.bmp", quantify())
    write_bmp("bitmap9005.bmp", profiling())
    write_bmp("bitmap9022.bmp", calibration())
    write_bmp("bitmap9023.bmp", psd())
    write_bmp("bitmap9024.bmp", qc())
    write_ico("icon2005.ico", folder())
    write_ico("icon143.ico", application())
    write_ico("icon9002.ico", document(BLUE, 3))
    shades = [RED, GREEN, BLUE, YELLOW, (150, 60, 180), (0, 150, 150), DARK_GREY]
    for offset, colour in enumerate(shades):
        write_ico("icon%d.ico" % (160 + offset), document(colour, 1 + offset % 4))


if __name__ == "__main__":
    main()
