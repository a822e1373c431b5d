#!/usr/bin/env python3
"""Draws the toolbar's strip of button images and writes it into resources/
as toolbar.bmp (bitmap 104): nine 16x16 images side by side, 144x16 pixels,
16 colours. The light grey of the standard palette is the ground, which the
toolbar shows as its button face.

By index: 0 find, 1 save, 2 copy, 3 properties, 4 exit, 5 refresh, 6 add
files, 7 add folder, 8 clear all. Each image is drawn pixel by pixel on the
16-colour palette, since smoothing has no colours to blend with at this
size. Standard library only; run it again after changing an image.
"""
import math
import os
import struct
import sys

SIZE = 16

# The standard 16-colour palette, in its usual order, as RGB.
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]

# Letters of the drawings: palette indexes.
INK = {
    'k': 0,   # black outline
    'm': 1,   # dark red
    'd': 2,   # dark green
    'o': 3,   # olive (folder and door edges)
    'n': 4,   # navy
    't': 6,   # teal
    '.': 7,   # ground
    'g': 8,   # dark grey
    'r': 9,   # red
    'G': 10,  # green
    'y': 11,  # yellow
    'b': 12,  # blue
    'c': 14,  # cyan
    'w': 15,  # white
}
GROUND = INK['.']


class Canvas:
    def __init__(self):
        self.pixels = [[GROUND] * SIZE for _ in range(SIZE)]

    def put(self, x, y, ink):
        if 0 <= x < SIZE and 0 <= y < SIZE:
            self.pixels[y][x] = INK[ink]

    def box(self, x0, y0, x1, y1, fill, edge='k'):
        """A filled rectangle with its outline, corners inclusive."""
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                border = x in (x0, x1) or y in (y0, y1)
                self.put(x, y, edge if border else fill)

    def page(self, x0, y0, x1, y1, lines=True):
        """A sheet with a folded top-right corner and lines of text."""
        self.box(x0, y0, x1, y1, 'w')
        fold = 3
        for i in range(fold + 1):
            for j in range(i, fold + 1):
                self.put(x1 - fold + j, y0 + i, '.')
        for i in range(fold + 1):
            self.put(x1 - fold + i, y0 + i, 'k')
            self.put(x1 - fold, y0 + i, 'k')
            self.put(x1 - fold + i, y0 + fold, 'k')
        for i in range(1, fold):
            for j in range(1, i + 1):
                self.put(x1 - fold + j, y0 + i, 'g' if j < i else 'k')
        if lines:
            for y in range(y0 + 3, y1 - 1, 2):
                right = x1 - 2 if y > y0 + fold else x1 - fold - 2
                for x in range(x0 + 2, right + 1):
                    self.put(x, y, 'g')

    def art(self, x0, y0, rows):
        """Letters over the canvas; blanks leave what is there."""
        for dy, row in enumerate(rows):
            for dx, ink in enumerate(row):
                if ink != ' ':
                    self.put(x0 + dx, y0 + dy, ink)

    def plus(self, x0, y0):
        """A green plus, 7x7 with its outline, top-left at (x0, y0)."""
        self.art(x0, y0, [
            '  kkk  ',
            '  kGk  ',
            'kkkGkkk',
            'kGGGGGk',
            'kkkGkkk',
            '  kGk  ',
            '  kkk  ',
        ])


def find():
    c = Canvas()
    c.art(0, 0, [
        '                ',
        '    kkkkk       ',
        '  kkwwccckk     ',
        '  kwwcccccck    ',
        ' kwwcccccccck   ',
        ' kwccccccccck   ',
        ' kccccccccctk   ',
        ' kcccccccctttk  ',
        ' kccccccctttk   ',
        '  kccccctttk    ',
        '  kkttttttkkk   ',
        '    kkkkkkgggk  ',
        '          kgggk ',
        '           kgggk',
        '            kggk',
        '             kk ',
    ])
    return c


def save():
    c = Canvas()
    c.art(0, 0, [
        '                ',
        ' kkkkkkkkkkkkkk ',
        ' kbkwwwwwwwwkbk ',
        ' kbkwwwwwwwwkbk ',
        ' kbkwggggggwkbk ',
        ' kbkwwwwwwwwkbk ',
        ' kbkwggggggwkbk ',
        ' kbkwwwwwwwwkbk ',
        ' kbbkkkkkkkkbbk ',
        ' kbbbbbbbbbbbbk ',
        ' kbbkkkkkkkkbbk ',
        ' kbbkggwwwwkbbk ',
        ' kbbkggwwwwkbbk ',
        ' kbbkggwwwwkbbk ',
        ' kkkkkkkkkkkkkk ',
        '                ',
    ])
    return c


def copy():
    c = Canvas()
    c.page(1, 0, 9, 10)
    c.page(6, 5, 14, 15)
    return c


def properties():
    c = Canvas()
    c.page(1, 0, 11, 15)
    c.art(8, 8, [
        '  kkkk  ',
        ' kbbbbk ',
        'kbbwwbbk',
        'kbbbbbbk',
        'kbbwwbbk',
        'kbbwwbbk',
        ' kbwwbk ',
        '  kkkk  ',
    ])
    return c


def exit_():
    c = Canvas()
    c.art(0, 0, [
        '                ',
        ' kkkkkkkk       ',
        ' kggggggk       ',
        ' kgkmmmmk       ',
        ' kgkmmmmmk      ',
        ' kgkmmmmmk   k  ',
        ' kgkmmmmmk   kk ',
        ' kgkmmmykkkkkGGk',
        ' kgkmmmyGGGGGGGk',
        ' kgkmmmmkkkkkGGk',
        ' kgkmmmmmk   kk ',
        ' kgkmmmmmk   k  ',
        ' kgkmmmmmk      ',
        ' kgkmmmmk       ',
        ' kkkkkkkk       ',
        '                ',
    ])
    return c


def refresh():
    c = Canvas()
    cx = cy = 7.5
    for y in range(SIZE):
        for x in range(SIZE):
            px, py = x + 0.5, y + 0.5
            r = math.hypot(px - cx, py - cy)
            angle = math.degrees(math.atan2(py - cy, px - cx)) % 360
            # Two arcs with gaps at the top right and the bottom left.
            in_gap = 285 <= angle <= 345 or 105 <= angle <= 165
            if 4.2 <= r <= 6.6 and not in_gap:
                c.put(x, y, 'd' if (r < 4.9 or r > 5.9) else 'G')
    # Arrowheads at the clockwise end of each arc.
    c.art(9, 0, [
        'kk    ',
        'kGk   ',
        'kGGk  ',
        'kGGGk ',
        'kGGk  ',
        'kkk   ',
    ])
    c.art(2, 10, [
        '  kkk',
        '  kGGk',
        ' kGGGk',
        '  kGGk',
        '   kGk',
        '    kk',
    ])
    return c


def add_files():
    c = Canvas()
    c.page(1, 0, 11, 15)
    c.plus(9, 9)
    return c


def add_folder():
    c = Canvas()
    c.art(0, 0, [
        '                ',
        '                ',
        ' kkkkk          ',
        'kyyyyyk         ',
        'kyyyyyykkkkkkk  ',
        'kywwwwwwwwwwwok ',
        'kywyyyyyyyyyyok ',
        'kywyyyyyyyyyyok ',
        'kywyyyyyyyyyyok ',
        'kywyyyyyyyyyyok ',
        'kywyyyyyyyyyyok ',
        'kywyyyyyyyyyyok ',
        'kyoooooooooooook',
        ' kkkkkkkkkkkkkk ',
        '                ',
        '                ',
    ])
    c.plus(9, 9)
    return c


def clear_all():
    c = Canvas()
    c.art(0, 0, [
        '                ',
        '  kk        kk  ',
        ' krrk      krrk ',
        ' krrrk    krrrk ',
        '  krrrk  krrrk  ',
        '   krrrkkrrrk   ',
        '    krrrrrrk    ',
        '     krrrrk     ',
        '     krrrrk     ',
        '    krrrrrrk    ',
        '   krrrkkrrrk   ',
        '  krrrk  krrrk  ',
        ' krrrk    krrrk ',
        ' krrk      krrk ',
        '  kk        kk  ',
        '                ',
    ])
    return c


IMAGES = [find, save, copy, properties, exit_, refresh, add_files, add_folder, clear_all]


def strip():
    """Rows of palette indexes of the whole strip, top row first."""
    images = [draw().pixels for draw in IMAGES]
    return [sum((image[y] for image in images), []) for y in range(SIZE)]


def bmp(rows):
    """A 4-bit bottom-up Windows bitmap with the palette."""
    width, height = len(rows[0]), len(rows)
    stride = ((width * 4 + 31) // 32) * 4
    bits = bytearray()
    for row in reversed(rows):
        line = bytearray(stride)
        for x, index in enumerate(row):
            line[x // 2] |= index << (4 if x % 2 == 0 else 0)
        bits += line
    palette = b''.join(bytes((b, g, r, 0)) for r, g, b in PALETTE)
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 4, 0, len(bits), 2835, 2835, 16, 16)
    offset = 14 + len(info) + len(palette)
    header = struct.pack('<2sIHHI', b'BM', offset + len(bits), 0, 0, offset)
    return header + info + palette + bytes(bits)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    resources = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, '..', 'resources')
    rows = strip()
    assert len(rows) == SIZE and all(len(row) == SIZE * len(IMAGES) for row in rows)
    with open(os.path.join(resources, 'toolbar.bmp'), 'wb') as f:
        f.write(bmp(rows))


if __name__ == '__main__':
    main()
