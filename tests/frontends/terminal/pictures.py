"""Small but lively picture files for terminal runs: a sheet with some shape to every region
the game draws from, so that frames differ the way real artwork makes them differ."""

import math
import struct


def palette():
    """A palette of a few colour ramps on the 0..255 scale."""
    pal = []
    for i in range(256):
        ramp, level = divmod(i, 32)
        v = 40 + level * 6
        pal.append([
            (v, v, v), (0, 0, v), (0, v, 0), (0, v, v),
            (v, 0, 0), (v, 0, v), (v, v // 2, 0), (v, v, v // 3),
        ][ramp])
    pal[0] = (0, 0, 0)
    return pal


def main_pixel(x, y):
    if y >= 160:  # foreground layer: hills, transparent sky above them
        top = 172 + int(8 * math.sin(x / 17.0) + 5 * math.sin(x / 7.0))
        if y < top:
            return 0
        return 64 + (x * 3 + y) % 24  # green ground with texture
    if y >= 120:  # background layer: mountains over a blue sky
        ridge = 135 + int(10 * math.sin(x / 11.0))
        return 160 + (x + y) % 20 if y >= ridge else 32 + (y - 120) // 2
    if y >= 60 and x < 240:  # the number entry's figure, eight frames of 30 columns
        frame = x // 30
        cx = 15 + int(6 * math.sin(frame * math.pi / 4))
        return 200 + frame if abs(x % 30 - cx) + abs(y - 85) // 3 < 8 else 8
    if y < 60 and x < 300:  # title tiles
        return 96 + (x // 30 + y // 30 * 10 + x + y) % 32
    return 128 + (x // 8 + y // 8) % 32


def stone_pixel(x, y):
    return 224 + (x // 40) * 3 + (x + y) % 3


def pzx(width, height, pixel):
    """A PZX file, run-length coded the way the format allows."""
    out = bytearray(struct.pack("<HH", width - 1, height - 1))
    flat = [pixel(x, y) for y in range(height) for x in range(width)]
    i = 0
    while i < len(flat):
        v, n = flat[i], 1
        while i + n < len(flat) and flat[i + n] == v and n < 63:
            n += 1
        if n == 1 and v <= 192:
            out.append(v)
        else:
            out += bytes((192 + n, v))
        i += n
    out += b"".join(bytes(rgb) for rgb in palette())
    return bytes(out)


def write_pictures(directory):
    with open(f"{directory}/GFX.PZX", "wb") as f:
        f.write(pzx(320, 200, main_pixel))
    with open(f"{directory}/GFX2.PZX", "wb") as f:
        f.write(pzx(320, 40, stone_pixel))


if __name__ == "__main__":
    import sys
    write_pictures(sys.argv[1] if len(sys.argv) > 1 else ".")
