"""The test pictures of the golden runs, and the screen cell every pixel value becomes.

Each region the game draws from gets a pixel value of its own, so a screen shows which
region, and which stone, was drawn. The cell of a palette colour is worked out here from the
matching rule (shade characters and the 16 text colours), not taken from the program.
"""

import os
import struct

# The 16 text colours on the 0..63 scale.
TEXT_COLOURS = [
    (0, 0, 0), (0, 0, 43), (0, 43, 0), (0, 43, 43), (43, 0, 0), (43, 0, 43), (43, 21, 0),
    (43, 43, 43), (21, 21, 21), (21, 21, 63), (21, 63, 21), (21, 63, 63), (63, 21, 21),
    (63, 21, 63), (63, 63, 21), (63, 63, 63),
]
SHADES = (219, 178, 177, 176, 32)

# Pixel values of the regions.
FIGURE = 18        # the number entry's figure
CHART = 17         # the price chart's background
SCORES = 16        # the score screen's background
RECORDING = 11     # recording frame n has the value 11 + n
STONE = 1          # stone s has the value 1 + s

PALETTE = [(0, 0, 0)] * 256
for _c in range(1, 16):
    PALETTE[_c] = TEXT_COLOURS[_c]
PALETTE[SCORES] = (32, 32, 32)
PALETTE[CHART] = (8, 8, 8)
PALETTE[FIGURE] = (4, 4, 4)


def match_colour(rgb):
    """The shade character and attribute closest to a colour: the first best candidate in
    the order shade, foreground, background."""
    best = (10000, 0, 0)
    for n, char in enumerate(SHADES):
        for m in range(16):
            for k in range(8):
                mixed = [TEXT_COLOURS[m][t] * (5 - n) // 5 + TEXT_COLOURS[k][t] * n // 5
                         for t in range(3)]
                distance = sum(abs(a - b) for a, b in zip(rgb, mixed))
                if distance < best[0]:
                    best = (distance, char, m + 16 * k)
    return best[1], best[2]


_CELL_CACHE = {}


def cell(pixel):
    """(character, attribute) of a pixel value of the test pictures."""
    if pixel not in _CELL_CACHE:
        _CELL_CACHE[pixel] = match_colour(PALETTE[pixel])
    return _CELL_CACHE[pixel]


def main_pixel(x, y):
    if 0 <= x < 240 and 60 <= y < 110:
        return FIGURE
    if 240 <= x < 320 and 60 <= y < 110:
        return CHART
    if 240 <= x < 320 and 110 <= y < 159:
        return SCORES
    if 160 <= x < 220 and 110 <= y < 150:
        return RECORDING + (x - 160) // 30 + 2 * ((y - 110) // 20)
    return 0


def stone_pixel(x, y):
    return STONE + x // 40


def pzx(width, height, pixel, palette):
    """A PZX file whose body is all literal pixels (every value is below 193)."""
    body = bytes(pixel(x, y) for y in range(height) for x in range(width))
    assert max(body) <= 192
    pal = b"".join(bytes(4 * v for v in rgb) for rgb in palette)
    return struct.pack("<HH", width - 1, height - 1) + body + pal


def main_picture():
    return pzx(320, 200, main_pixel, PALETTE)


def stone_picture():
    # Its palette is never read: the main picture's palette serves both.
    return pzx(320, 40, stone_pixel, [(0, 0, 0)] * 256)


_FILES = {}


def write_game_folder(folder, script_text, scores=None):
    """The two pictures, SCORES.DAT when given, and the key script as keys.txt."""
    if not _FILES:
        _FILES["GFX.PZX"] = main_picture()
        _FILES["GFX2.PZX"] = stone_picture()
    files = dict(_FILES)
    if scores is not None:
        files["SCORES.DAT"] = scores
    for name, content in files.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(content)
    with open(os.path.join(folder, "keys.txt"), "w", encoding="utf-8") as f:
        f.write(script_text)
