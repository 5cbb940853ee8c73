"""A program in a detached tmux pane: keys in, screen text and colours out.

Every pane gets a tmux server of its own (its own socket), so tests can run side by side and
never touch a tmux the user has running.
"""

import os
import re
import shlex
import subprocess
import tempfile
import time

UTF8 = {"LANG": "C.UTF-8", "LC_ALL": "C.UTF-8"}


class Cell:
    __slots__ = ("char", "fg", "bg", "bold", "cleared")

    def __init__(self, char, fg, bg, bold, cleared=False):
        self.char, self.fg, self.bg, self.bold = char, fg, bg, bold
        # Past the end of what capture-pane gives for a line: cells the terminal erased.
        # They show the colour they were erased with, which capture-pane does not tell.
        self.cleared = cleared

    def __repr__(self):
        if self.cleared:
            return "Cell(erased)"
        return f"Cell({self.char!r}, fg={self.fg}, bg={self.bg}, bold={self.bold})"


_SGR = re.compile(r"\x1b\[([0-9;:]*)m")


def parse_capture(text, width):
    """Rows of Cells from `capture-pane -p -e` output. Colours are numbers as the pane set
    them: 0..255, or None for the terminal's default colour. The attributes carry over from
    one line to the next, as tmux writes them."""
    rows = []
    fg = bg = None
    bold = False
    for line in text.split("\n"):
        row = []
        pos = 0
        while pos < len(line):
            m = _SGR.match(line, pos)
            if m:
                codes = [int(c) if c else 0 for c in re.split("[;:]", m.group(1))] or [0]
                i = 0
                while i < len(codes):
                    c = codes[i]
                    if c == 0:
                        fg = bg = None
                        bold = False
                    elif c == 1:
                        bold = True
                    elif c == 22:
                        bold = False
                    elif 30 <= c <= 37:
                        fg = c - 30
                    elif 90 <= c <= 97:
                        fg = c - 90 + 8
                    elif 40 <= c <= 47:
                        bg = c - 40
                    elif 100 <= c <= 107:
                        bg = c - 100 + 8
                    elif c == 39:
                        fg = None
                    elif c == 49:
                        bg = None
                    elif c in (38, 48) and i + 2 < len(codes) and codes[i + 1] == 5:
                        if c == 38:
                            fg = codes[i + 2]
                        else:
                            bg = codes[i + 2]
                        i += 2
                    i += 1
                pos = m.end()
                continue
            if line[pos] == "\x1b":  # another sequence (character set, etc.): skip it
                m = re.compile(r"\x1b[\(\)][0-9A-Za-z]|\x1b\[[0-9;?]*[A-Za-z]").match(line, pos)
                pos = m.end() if m else pos + 1
                continue
            row.append(Cell(line[pos], fg, bg, bold))
            pos += 1
        while len(row) < width:
            row.append(Cell(" ", None, None, False, cleared=True))
        rows.append(row)
    return rows


class Pane:
    def __init__(self, command, width=80, height=50, cwd=None, env=None, term="tmux-256color"):
        self.width, self.height = width, height
        self.socket = f"kh-test-{os.getpid()}-{time.monotonic_ns()}"
        self.config = tempfile.NamedTemporaryFile("w", suffix=".conf", delete=False)
        self.config.write(
            f'set -g default-terminal "{term}"\n'
            "set -g status off\n"
            "set -g remain-on-exit on\n"
            "set -sg escape-time 0\n"
            "set -g history-limit 0\n"
        )
        self.config.close()
        self.env = dict(os.environ)
        self.env.update(UTF8)
        self.env.pop("TMUX", None)
        extra = " ".join(f"{k}={shlex.quote(v)}" for k, v in (env or {}).items())
        inner = f"env {extra} {command}" if extra else command
        self.tmux("new-session", "-d", "-x", str(width), "-y", str(height),
                  "-c", cwd or os.getcwd(), inner, config=True)

    def tmux(self, *args, config=False, check=True):
        cmd = ["tmux", "-u", "-L", self.socket]
        if config:
            cmd += ["-f", self.config.name]
        r = subprocess.run(cmd + list(args), env=self.env, capture_output=True, text=True,
                           errors="replace")
        if check and r.returncode != 0:
            raise RuntimeError(f"tmux {' '.join(args)}: {r.stderr.strip()}")
        return r.stdout

    def close(self):
        self.tmux("kill-server", check=False)
        os.unlink(self.config.name)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    # Keys
    def keys(self, *names):
        """tmux key names: "Enter", "BSpace", "Up", "C-c", or plain characters."""
        self.tmux("send-keys", "-t", "0", *names)

    def type(self, text):
        self.tmux("send-keys", "-t", "0", "-l", text)

    # Screen
    def text(self):
        return self.tmux("capture-pane", "-p", "-t", "0")

    def lines(self):
        return self.text().split("\n")[: self.height]

    def cells(self):
        return parse_capture(self.tmux("capture-pane", "-p", "-e", "-t", "0"), self.width)

    def pane_dead(self):
        return self.tmux("display-message", "-p", "-t", "0", "#{pane_dead}").strip() == "1"

    def pane_pid(self):
        return int(self.tmux("display-message", "-p", "-t", "0", "#{pane_pid}").strip())

    def size(self):
        out = self.tmux("display-message", "-p", "-t", "0", "#{pane_width} #{pane_height}")
        w, h = out.split()
        return int(w), int(h)

    def resize(self, width, height):
        self.tmux("resize-window", "-t", "0", "-x", str(width), "-y", str(height))
        self.width, self.height = width, height

    def wait_for(self, what, timeout=10.0, gone=False):
        """Polls the screen until `what` (a string or a predicate on the text) holds."""
        test = what if callable(what) else (lambda t: what in t)
        deadline = time.monotonic() + timeout
        while True:
            t = self.text()
            if bool(test(t)) != gone:
                return t
            if time.monotonic() > deadline:
                raise AssertionError(
                    f"timed out waiting for {'the end of ' if gone else ''}{what!r}; screen:\n{t}")
            time.sleep(0.03)

    def wait_dead(self, timeout=10.0):
        deadline = time.monotonic() + timeout
        while not self.pane_dead():
            if time.monotonic() > deadline:
                raise AssertionError("the program did not end; screen:\n" + self.text())
            time.sleep(0.05)


def find(lines, text):
    """(row, column) of the first `text` on the screen, or None."""
    for r, line in enumerate(lines):
        c = line.find(text)
        if c >= 0:
            return r, c
    return None
