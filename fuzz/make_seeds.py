#!/usr/bin/env python3
"""Writes the seed inputs of every fuzz target into OUTDIR/<target>/: small, valid and
nearly valid examples of each input, built here so that no binary file is kept."""
import os
import struct
import sys
import zlib


def pzx(width, height, pixels, palette=None):
    """A PZX file: sizes less one, the shortest body, the 768-byte palette."""
    body = bytearray()
    i = 0
    while i < len(pixels):
        v = pixels[i]
        same = 1
        while i + same < len(pixels) and pixels[i + same] == v and same < 63:
            same += 1
        if v <= 192 and same <= 2:
            body += bytes([v] * same)
        else:
            body += bytes([192 + same, v])
        i += same
    if palette is None:
        palette = bytes((3 * k + c) % 256 for k in range(256) for c in range(3))
    return struct.pack("<HH", width - 1, height - 1) + bytes(body) + palette


def png(width, height, rows, depth=8, colour=3, palette_entries=16):
    """A PNG of the given bit depth and colour type; rows are lists of samples."""
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    raw = bytearray()
    for row in rows:
        raw.append(0)
        bits = 0
        count = 0
        for sample in row:
            bits = (bits << depth) | sample
            count += depth
            while count >= 8:
                count -= 8
                raw.append((bits >> count) & 0xFF)
        if count:
            raw.append((bits << (8 - count)) & 0xFF)
    out = b"\x89PNG\r\n\x1a\n"
    out += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, depth, colour, 0, 0, 0))
    if colour == 3:
        out += chunk(b"PLTE", bytes((40 * k + 17 * c) % 256
                                    for k in range(palette_entries) for c in range(3)))
    out += chunk(b"IDAT", zlib.compress(bytes(raw)))
    return out + chunk(b"IEND", b"")


def pictures():
    ramp = [(x + y) % 256 for y in range(16) for x in range(16)]
    runs = [7] * 70 + [200] * 5 + [1, 2, 2, 3]
    whole = pzx(16, 16, ramp)
    return {
        "literals-runs-high": pzx(4, 2, [1, 8, 8, 8, 8, 230]),
        "ramp-16x16": whole,
        "long-runs": pzx(79, 1, runs),
        "one-pixel": pzx(1, 1, [5]),
        "cut-in-body": whole[:40],
        "header-only": whole[:4],
        "too-short": whole[:3],
        "too-many-pixels": struct.pack("<HH", 999, 999) + bytes(800),
        "run-past-the-end": struct.pack("<HH", 1, 0) + bytes([200, 9]) + bytes(768),
        "body-into-palette": struct.pack("<HH", 15, 15) + bytes(300),
        "sheet-row": pzx(320, 12, [(x // 4) % 256 for x in range(320 * 12)]),
    }


def picture_input(file, blit=(0, 0, 0, 0, 80, 50), pans=(5, 3)):
    # The fuzz target takes its numbers from the end, one after the other, and the file is
    # what is left in front: where and how much to blit (four 16-bit values as offsets from
    # -32768, then x + 2 and y + 2), the scroller's two positions and a colour to match with
    # four other cells to hold it against.
    taken = []
    for v in blit[:4]:
        taken += [(v + 32768) >> 8, (v + 32768) & 0xFF]
    taken += [blit[4] + 2, blit[5] + 2, pans[0], pans[1]]
    taken += [7, 10, 20, 30, 1, 2, 3, 0, 15, 7, 4, 0, 0, 2, 9, 5]
    return file + bytes(reversed(taken))


def score_input(name, table, money, aborted, no_file, show=1):
    # The fuzz target takes the name from the front (up to a backslash) and the flags and
    # the money from the end; the file is what lies between.
    return (name + b"\\n" + table + bytes([aborted]) + struct.pack(">i", money) +
            bytes([show, no_file]))


def record(name, money):
    return name.ljust(20, b"\0")[:20] + struct.pack("<i", money)


def scores():
    table = b"".join(record(b"Pelaaja %d" % k, 100000 - 9000 * k) for k in range(10))
    return {
        "whole-table": score_input(b"Uusi", table, 95000, 0, 0),
        "whole-table-unseen": score_input(b"Uusi", table, 95000, 0, 0, show=0),
        "longer-file": score_input(b"Toinen", table + b"x" * 60, 5, 0, 0),
        "thirty-bytes": score_input(b"A", table[:30], 1, 0, 0),
        "empty-file": score_input(b"", b"", 0, 0, 0),
        "no-file": score_input(b"Ensimm\x84inen", b"", 700, 0, 1),
        "aborted": score_input(b"Luovuttaja", table, 10 ** 6, 1, 0),
        "no-terminator": score_input(b"N" * 19, b"Z" * 20 + struct.pack("<i", 50) + table[24:],
                                     60, 0, 0),
    }


def key_scripts():
    return {
        "every-item": b"# a comment\n\nseed 42\nkey 5\nwait 300\nkey enter\nkey esc\n"
                      b"key backspace\nkey tab\nkey space\nkey a\nkey \xc3\xa4\nwait 10\n"
                      b"type 2\xc3\xb6 x\r\nkey 0\nkey 59\nstop\nkey n\n",
        "long-waits": b"wait 86400000\n" * 3 + b"key y\n",
        "bad-item": b"key a\nfly away\n",
        "bad-key": b"key 256\n",
        "seed-late": b"key a\nseed 1\n",
        "type-outside-code-page": b"type \xe2\x82\xac\n",
    }


def command_lines():
    lines = [
        ["--headless", "--keys", "k", "--seed", "7", "--screen", "s", "--cells", "c", "--png", "p"],
        ["--window", "--seed", "4294967295"],
        ["--data-dir", "d", "--scores", "s"],
        ["--help"],
        ["--version"],
        ["--seed", "-3"],
        ["--headless", "--window", "--keys", "k"],
        ["--frobnicate"],
        ["--lang", "en", "--record", "r"],
        ["--window", "--replay", "r", "--speed", "0.25"],
        ["--replay", "r", "--speed", "1e3"],
        ["--speed", "2"],
    ]
    return {"args-%d" % i: b"\0".join(a.encode() for a in args) for i, args in enumerate(lines)}


def texts():
    lines = b"".join(b"Rivi %d\r\n" % k for k in range(1, 31))
    return {
        "thirty-crlf-lines": lines,
        "lf-lines": lines.replace(b"\r\n", b"\n"),
        "ctrl-z": b"ennen\x1aj\x84lkeen\nlis\x84\x84\n",
        "carriage-returns": b"ab\rcd\ref\n" * 5,
        "long-line": b"w" * 300 + b"\n" + b"x\n" * 23,
        "control-codes": b"a\tb\x01\x07\x08\x0c\n\xdb\xb2\xb1\xb0\n",
    }


def pngs():
    rows8 = [[(x * 7 + y) % 16 for x in range(12)] for y in range(5)]
    rows = lambda depth: [[(x + y) % (1 << depth) for x in range(9)] for y in range(3)]
    whole = png(12, 5, rows8)
    return {
        "depth-8": whole,
        "depth-4": png(9, 3, rows(4), depth=4),
        "depth-2": png(9, 3, rows(2), depth=2, palette_entries=4),
        "depth-1": png(9, 3, rows(1), depth=1, palette_entries=2),
        "grey": png(4, 4, [[1, 2, 3, 4]] * 4, colour=0),
        "cut-short": whole[:-20],
        "not-png": b"\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a",
    }


def main():
    out = sys.argv[1]
    sets = {
        "pzx_decode": pictures(),
        "picture_file": {name: picture_input(data) for name, data in pictures().items()},
        "pzx_tool": pictures(),
        "score_file": scores(),
        "key_script": key_scripts(),
        "command_line": command_lines(),
        "pager": texts(),
        "pzx_png": pngs(),
    }
    for target, seeds in sets.items():
        os.makedirs(os.path.join(out, target), exist_ok=True)
        for name, data in seeds.items():
            with open(os.path.join(out, target, name), "wb") as f:
                f.write(data)


if __name__ == "__main__":
    main()
