#!/usr/bin/env python3
"""Every terminfo entry of the families players use, painted with the game's frames and
replayed through an independent terminal model (python3-pyte): no delay is ever shown as
text, and after each chosen frame the model shows the frame's cells (the margin black),
in the colours, bold and reverse the entry's colour depth gives them.

    terminfo_model.py PAINT_DUMP DATA_DIR [--bound] [TYPE...]

Without TYPEs: every entry terminfo has of the families below. --bound: the bytes of the bound
the painter is measured against, on a terminal of the screen's size, every frame."""
import json
import os
import re
import subprocess
import sys
import tempfile

try:
    import pyte
    from pyte import graphics
except ImportError:  # another Python than Debian's, which has the package
    if os.path.exists("/usr/bin/python3") and sys.executable != "/usr/bin/python3":
        os.execv("/usr/bin/python3", ["/usr/bin/python3"] + sys.argv)
    raise

FAMILIES = re.compile(r"^(vt100|vt102|vt220|linux|screen|tmux|xterm|ansi|rxvt-unicode|st$|st-|putty)")
# Entries whose own sequences cannot give what the game shows, and why.
CANNOT = {
    "ansi-emx": "its reset turns bold on, and nothing it has turns bold off",
    "xterm-pcolor": "its bold paints the background too, blanks included",
}
LINES, COLUMNS = 52, 84
EVERY = 3  # one frame in three: the model is pure Python
BLOCK = 0x2588
NAMES = ["black", "red", "green", "brown", "blue", "magenta", "cyan", "white"]


def terminfo_types():
    dirs = ["/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo"]
    found = set()
    for d in dirs:
        if not os.path.isdir(d):
            continue
        for sub in os.listdir(d):
            p = os.path.join(d, sub)
            if os.path.isdir(p):
                # Names with a + are pieces that whole entries are built of.
                found.update(n for n in os.listdir(p) if FAMILIES.match(n) and "+" not in n)
    return sorted(found)


def colour_number(value, default):
    """pyte's colour as the terminal's numbers it may be (a set), or {default}."""
    if value == "default":
        return {default}
    if value in NAMES:
        return {NAMES.index(value)}
    if value.startswith("bright") and value[6:] in NAMES:
        return {8 + NAMES.index(value[6:])}
    found = {i for i, h in enumerate(graphics.FG_BG_256) if h == value}
    return found | {int(value, 16)}  # a direct colour is its own number


class Screen(pyte.Screen):
    """pyte keeps its lines sparse, and erasing and deleting leave cells never written in the
    default colours; a terminal with background erase (bce) gives every one of them the
    current background, as the entry promises."""

    def __init__(self, columns, lines, bce):
        super().__init__(columns, lines)
        self.bce = bce

    def _fill(self, y, xs):
        attrs = self.cursor.attrs if self.bce else self.default_char
        line = self.buffer[y]
        for x in xs:
            line[x] = attrs._replace(data=" ") if self.bce else attrs

    def erase_in_display(self, how=0, private=False):
        rows = {0: range(self.cursor.y + 1, self.lines), 1: range(self.cursor.y)}.get(
            how, range(self.lines))
        for y in rows:
            self._fill(y, range(self.columns))
        self.dirty.update(rows)
        if how in (0, 1):
            self.erase_in_line(how)

    def erase_in_line(self, how=0, private=False):
        xs = {0: range(self.cursor.x, self.columns), 1: range(self.cursor.x + 1)}.get(
            how, range(self.columns))
        self._fill(self.cursor.y, xs)
        self.dirty.add(self.cursor.y)

    def delete_characters(self, count=None):
        count = count or 1
        line = self.buffer[self.cursor.y]
        kept = [line[x] for x in range(self.cursor.x + count, self.columns)]
        for i, cell in enumerate(kept):
            line[self.cursor.x + i] = cell
        self._fill(self.cursor.y, range(self.columns - min(count, self.columns - self.cursor.x),
                                        self.columns))
        self.dirty.add(self.cursor.y)


    bright_bg = blink = False

    def select_graphic_rendition(self, *attrs):
        # pyte draws the bright colours of 90..97 and 100..107 as bold: keep them apart. The
        # Linux console's bright backgrounds come with blink (5), as its entries say.
        attrs = list(attrs) or [0]
        while attrs:
            a = attrs.pop(0)
            if a == 0:
                self.bright_bg = self.blink = False
            elif 40 <= a <= 49:
                self.bright_bg = False
            elif a in (5, 25):
                self.blink = a == 5
                continue
            if 90 <= a <= 97:
                self.cursor.attrs = self.cursor.attrs._replace(fg="bright" + NAMES[a - 90])
            elif 100 <= a <= 107:
                self.cursor.attrs = self.cursor.attrs._replace(bg=NAMES[a - 100])
                self.bright_bg = True
            elif a in (38, 48) and attrs:
                group = attrs[:2] if attrs[0] == 5 else attrs[:4]
                del attrs[:len(group)]
                super().select_graphic_rendition(a, *group)
            else:
                super().select_graphic_rendition(a)
        bg = self.cursor.attrs.bg
        base = bg[6:] if bg.startswith("bright") else bg
        if base in NAMES:
            bright = self.bright_bg or self.blink
            self.cursor.attrs = self.cursor.attrs._replace(bg=("bright" if bright else "") + base)


class Stream(pyte.ByteStream):
    # The column move of ECMA-48 (HPA), which some entries use.
    csi = dict(pyte.ByteStream.csi, **{"`": "cursor_to_column"})


DELAY = re.compile(rb"\$<[0-9.]+[*/]*>")
# What pyte does not parse, in forms it does: the cursor shape of some consoles (CSI = n C)
# shows nothing; a colour as ITU's 38:2::R:G:B is the 38;2;R;G;B it means.
SHAPE = re.compile(rb"\x1b\[=[0-9]*[A-Za-z]")
ITU = re.compile(rb"\x1b\[([34]8):2::?([0-9]+):([0-9]+):([0-9]+)m")


def understood(data):
    return ITU.sub(b"\x1b[\\1;2;\\2;\\3;\\4m", SHAPE.sub(b"", data))


def look_of(info, bold, reverse):
    """The attributes a cell gets from the entry's reset, bold and reverse, as the painter
    sends them."""
    screen = Screen(4, 1, False)
    reset, b, r = (bytes.fromhex(x) for x in info["sequences"][:3])
    Stream(screen).feed(reset + (b if bold else b"") + (r if reverse else b""))
    a = screen.cursor.attrs
    return (a.fg, a.bg, a.bold, a.reverse, a.underscore, a.strikethrough, a.italics)


def check(info, data):
    lines, columns = info["lines"], info["columns"]
    screen = Screen(columns, lines, info["bce"] == 1)
    stream = Stream()
    # An entry may delete characters with another final letter than P: the model takes its
    # word for it.
    dch = bytes.fromhex(info["sequences"][3])
    if re.fullmatch(rb"\x1b\[[0-9]*[A-Za-z]", dch) and dch[-1:] != b"P":
        stream.csi = dict(stream.csi, **{dch[-1:].decode(): "delete_characters"})
    stream.attach(screen)
    depth = info["depth"]  # 0 none, 1 eight, 2 sixteen, 3 full
    fg, bg, bold, glyph = info["foreground"], info["background"], info["bright"], info["glyph"]
    looks = {(b, r): look_of(info, b, r) for b in (False, True) for r in (False, True)}
    at = 0
    for c in info["checks"]:
        stream.feed(understood(data[at:c["offset"]]))
        at = c["offset"]
        rows = c["rows"]
        cells = bytes.fromhex(c["cells"])
        # The painter centres the screen; the bound draws it from the top left.
        top, left = (0, 0) if info["anchored"] else ((lines - rows) // 2, (columns - 80) // 2)
        # The bound draws the screen alone: no margin of its own below a short screen.
        for r in range(rows if info["anchored"] else lines):
            line = screen.buffer[r]
            for col in range(columns):
                got = line[col]
                ch = ord(got.data) if got.data else 32
                gr, gc = r - top, col - left
                inside = 0 <= gr < rows and 0 <= gc < 80
                if inside:
                    code, attribute = cells[(gr * 80 + gc) * 2], cells[(gr * 80 + gc) * 2 + 1]
                    want = glyph[code]
                    f, b = attribute & 15, (attribute >> 4) & 7
                else:
                    want, f, b = 32, 7, 0
                where = "frame %d row %d column %d" % (c["frame"], r, col)
                if depth == 0 or not info["colours"]:
                    solid = want in (32, 0)
                    if ch != want and not (solid and ch == 32):
                        return "%s: %r for %r" % (where, chr(ch), chr(want))
                    have = (got.fg, got.bg, got.bold, got.reverse, got.underscore, got.strikethrough,
                            got.italics)
                    need = looks[(bold[f] == 1 and not solid and depth == 0, b != 0)]
                    if solid:  # a blank shows only its background
                        have, need = have[1:4:2], need[1:4:2]
                    if have != need:
                        return "%s: %s for %s" % (where, have, need)
                    continue
                # What shows: a space is its background; a block on its own colour too.
                if want in (32, 0):
                    want_solid = bg[b]
                elif want == BLOCK:
                    want_solid = fg[f]
                else:
                    want_solid = None
                got_bg = colour_number(got.bg, -3)
                got_fg = colour_number(got.fg, -3)
                if got.bold and depth >= 2:  # where bold is how a terminal says bright
                    got_fg = {n + 8 if 0 <= n < 8 else n for n in got_fg}
                if got.reverse:
                    got_fg, got_bg = got_bg, got_fg
                if ch == 32:
                    got_solid = got_bg
                elif ch == BLOCK and got_fg & got_bg:
                    got_solid = got_fg & got_bg
                else:
                    got_solid = None
                if want_solid is not None:
                    if got_solid is None or want_solid not in got_solid:
                        return "%s: %r fg %s bg %s for solid %d" % (
                            where, chr(ch), got.fg, got.bg, want_solid)
                    continue
                if ch != want:
                    return "%s: %r for %r" % (where, chr(ch), chr(want))
                bold_right = got.bold == (bold[f] == 1) or depth >= 2 or not info["bold"]
                if fg[f] not in got_fg or bg[b] not in got_bg or not bold_right:
                    return "%s: fg %s bg %s bold %s for %d on %d" % (
                        where, got.fg, got.bg, got.bold, fg[f], bg[b])
        visible, crow, ccol = c["cursor"]
        if info["hides"] and visible == screen.cursor.hidden:
            return "frame %d: cursor %s" % (c["frame"], "hidden" if visible else "shown")
        if visible and (screen.cursor.y, screen.cursor.x) != (top + crow, left + ccol):
            return "frame %d: cursor at %d,%d" % (c["frame"], screen.cursor.y, screen.cursor.x)
    return None


def main():
    tool, data_dir = sys.argv[1], sys.argv[2]
    unmodelled = []
    args = sys.argv[3:]
    bound = args[:1] == ["--bound"]
    if bound:
        args = args[1:]
    lines, columns, every = (50, 80, 1) if bound else (LINES, COLUMNS, EVERY)
    types = args or terminfo_types()
    if len(types) < 20 and not args:
        print("terminfo has only %d entries of the families: install ncurses-term" % len(types))
        return 1
    failures = []
    with tempfile.TemporaryDirectory() as out:
        subprocess.run([tool] + (["--bound"] if bound else []) +
                       [data_dir, out, str(lines), str(columns), str(every)] + types, check=True)
        for t in types:
            data = open(os.path.join(out, t + ".bytes"), "rb").read()
            info = json.load(open(os.path.join(out, t + ".json")))
            if DELAY.search(data):
                wrong = "a delay shown as text"
            elif t in CANNOT:
                print("%s: not compared: %s" % (t, CANNOT[t]))
                continue
            elif not info["modelled"]:
                unmodelled.append(t)
                continue
            else:
                wrong = check(info, data)
            if wrong:
                failures.append("%s: %s" % (t, wrong))
    for f in failures:
        print(f)
    compared = [t for t in types if t not in unmodelled and t not in CANNOT]
    print("%d of %d terminal types right; %d without delays but beyond the model (a status "
          "line, or not an ANSI terminal): %s" % (len(compared) - len(failures), len(compared),
                                                   len(unmodelled), " ".join(unmodelled)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
