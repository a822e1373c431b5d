#!/usr/bin/env python3
"""Draws the program's icons and its hand cursor and writes them into
resources/: crumblewick.ico (the program, icon 101), process.ico (a process
without an icon of its own, icon 110) and hand.cur (cursor 103).

The shapes are distance functions sampled 4x4 per pixel, so every size is
drawn from the same geometry with smooth edges; the files hold 32-bit images
with alpha and the matching AND masks. Standard library only; run it again
after changing a shape.
"""
import math
import os
import struct
import sys

SUPERSAMPLE = 4


def rounded_box(px, py, x0, y0, x1, y1, radius):
    """Signed distance to a box with rounded corners (negative inside)."""
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - radius, (y1 - y0) / 2 - radius
    dx, dy = abs(px - cx) - hx, abs(py - cy) - hy
    outside = math.hypot(max(dx, 0), max(dy, 0))
    return outside + min(max(dx, dy), 0) - radius


def capsule(px, py, ax, ay, bx, by, radius):
    """Signed distance to a segment widened by `radius`."""
    vx, vy = bx - ax, by - ay
    wx, wy = px - ax, py - ay
    t = max(0.0, min(1.0, (wx * vx + wy * vy) / (vx * vx + vy * vy)))
    return math.hypot(wx - vx * t, wy - vy * t) - radius


def circle(px, py, cx, cy, radius):
    return math.hypot(px - cx, py - cy) - radius


def render(size, layers):
    """`layers` is a list of (distance function of (x, y) in a 0..1 square
    scaled by `size`, RGB colour), painted in order. Returns rows of RGBA."""
    pixels = []
    for y in range(size):
        row = []
        for x in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SUPERSAMPLE):
                for sx in range(SUPERSAMPLE):
                    px = x + (sx + 0.5) / SUPERSAMPLE
                    py = y + (sy + 0.5) / SUPERSAMPLE
                    colour = None
                    for shape, rgb in layers:
                        if shape(px, py) < 0:
                            colour = rgb
                    if colour is not None:
                        acc[0] += colour[0]
                        acc[1] += colour[1]
                        acc[2] += colour[2]
                        acc[3] += 1
            samples = SUPERSAMPLE * SUPERSAMPLE
            if acc[3] == 0:
                row.append((0, 0, 0, 0))
            else:
                # Colour averaged over the covered samples, alpha the coverage.
                row.append((round(acc[0] / acc[3]), round(acc[1] / acc[3]),
                            round(acc[2] / acc[3]), round(255 * acc[3] / samples)))
        pixels.append(row)
    return pixels


def snap(value, size):
    """A coordinate of the 16-unit design grid on a pixel edge of `size`."""
    return math.floor(value * size / 16 + 0.5)


TEAL = (31, 111, 139)
WHITE = (255, 255, 255)
AMBER = (240, 180, 41)
AMBER_EDGE = (178, 120, 16)


def program_icon(size):
    """A teal card listing three lines, with an amber seal: a list of files
    whose hashes check out."""
    s = size / 16
    line_height = max(1, snap(1.5, size))
    layers = [(lambda x, y: rounded_box(x, y, 0.5 * s, 0.5 * s, 15.5 * s, 15.5 * s, 2.5 * s),
               TEAL)]
    for top, right in ((3.5, 12.0), (6.5, 12.0), (9.5, 9.0)):
        y0 = snap(top, size)
        x0, x1 = snap(3.5, size), snap(right, size)
        layers.append((lambda x, y, x0=x0, x1=x1, y0=y0:
                       rounded_box(x, y, x0, y0, x1, y0 + line_height, 0.01), WHITE))
    layers.append((lambda x, y: circle(x, y, 11.5 * s, 11.5 * s, 3.4 * s), AMBER_EDGE))
    layers.append((lambda x, y: circle(x, y, 11.5 * s, 11.5 * s, 3.4 * s - max(1.0, s * 0.7)),
                   AMBER))
    return render(size, layers)


FRAME = (64, 84, 112)
TITLE = (86, 132, 196)
CLIENT = (244, 246, 250)
BUTTON = (220, 228, 240)
GEAR = (120, 134, 156)


def process_icon(size):
    """A plain program window with a cog: a running process that brings no
    icon of its own."""
    s = size / 16
    top = snap(1.5, size)
    title_bottom = snap(5, size)
    edge = max(1, snap(1, size))
    left, right, bottom = snap(0.5, size), snap(15.5, size), snap(14.5, size)
    layers = [
        (lambda x, y: rounded_box(x, y, left, top, right, bottom, 1.2 * s), FRAME),
        (lambda x, y: rounded_box(x, y, left + edge, top + edge, right - edge, title_bottom,
                                  0.01), TITLE),
        (lambda x, y: rounded_box(x, y, left + edge, title_bottom, right - edge, bottom - edge,
                                  0.01), CLIENT),
        (lambda x, y: rounded_box(x, y, right - edge - snap(3, size), top + edge + snap(0.5, size),
                                  right - edge - snap(0.5, size), title_bottom - snap(0.5, size),
                                  0.01), BUTTON),
    ]
    cx, cy = 8 * s, (title_bottom + bottom) / 2
    teeth = 8

    def gear(x, y):
        angle = math.atan2(y - cy, x - cx)
        # Teeth as a radius that steps between two values.
        tooth = math.cos(angle * teeth) > 0.2
        radius = (3.6 if tooth else 2.8) * s
        return math.hypot(x - cx, y - cy) - radius

    layers.append((gear, GEAR))
    layers.append((lambda x, y: circle(x, y, cx, cy, 1.1 * s), CLIENT))
    return render(size, layers)


OUTLINE = (0, 0, 0)


def hand_cursor():
    """A pointing hand, 32x32, the tip of the index finger at (12, 0)."""
    def hand(x, y):
        x -= 1
        parts = [
            capsule(x, y, 11.5, 2.6, 11.5, 17, 2.6),               # index finger
            rounded_box(x, y, 8.9, 14.5, 25.5, 29.5, 3.5),          # palm
            capsule(x, y, 15.6, 14.8, 15.6, 18, 2.4),               # middle finger
            capsule(x, y, 19.7, 15.6, 19.7, 18.5, 2.4),             # ring finger
            capsule(x, y, 23.4, 17.0, 23.4, 20, 2.1),               # little finger
            capsule(x, y, 5.2, 17.4, 10.5, 24.5, 2.3),              # thumb
        ]
        return max(min(parts), y - 30.5)

    def inside(x, y):
        return hand(x, y) + 1.2

    return render(32, [(hand, OUTLINE), (inside, WHITE)])


def dib(pixels):
    """One icon or cursor image: a 32-bit DIB, bottom-up, with its AND mask
    (set where the image is fully transparent)."""
    size = len(pixels)
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    colour = b''.join(bytes((b, g, r, a)) for row in reversed(pixels) for (r, g, b, a) in row)
    stride = ((size + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(pixels):
        bits = bytearray(stride)
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    return header + colour + bytes(mask)


def write_group(path, kind, images):
    """`kind` 1 for an icon, 2 for a cursor; `images` is a list of
    (pixels, field1, field2): colour planes and bit count for an icon, the
    hot spot for a cursor."""
    blobs = [dib(pixels) for pixels, _, _ in images]
    out = bytearray(struct.pack('<HHH', 0, kind, len(images)))
    offset = 6 + 16 * len(images)
    for (pixels, first, second), blob in zip(images, blobs):
        size = len(pixels)
        out += struct.pack('<BBBBHHII', size % 256, size % 256, 0, 0, first, second, len(blob),
                           offset)
        offset += len(blob)
    for blob in blobs:
        out += blob
    with open(path, 'wb') as f:
        f.write(out)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    resources = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, '..', 'resources')
    sizes = (16, 32, 48)
    write_group(os.path.join(resources, 'crumblewick.ico'), 1,
                [(program_icon(size), 1, 32) for size in sizes])
    write_group(os.path.join(resources, 'process.ico'), 1,
                [(process_icon(size), 1, 32) for size in sizes])
    write_group(os.path.join(resources, 'hand.cur'), 2, [(hand_cursor(), 12, 0)])


if __name__ == '__main__':
    main()
