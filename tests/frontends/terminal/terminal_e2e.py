"""Whole runs of the game in a real terminal (a tmux pane): what the player sees and types.

    terminal_e2e.py SCENARIO GAME DATA_DIR

GAME is the program; DATA_DIR holds the build's GFX.PZX and GFX2.PZX (when it has none, the
test writes small pictures of its own). Every scenario runs in a scratch directory.
"""

import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
import pictures  # noqa: E402
from skipping import skip_unless_found  # noqa: E402
from tmuxpane import Pane, find  # noqa: E402

# The text colours as a 256-colour terminal shows them: the fixed cube and grey ramp entries
# nearest to the VGA colours (worked out by hand from the 0/95/135/175/215/255 levels).
VGA256 = [16, 19, 34, 37, 124, 127, 130, 248, 240, 63, 83, 87, 203, 207, 227, 231]
BLACK = VGA256[0]

# The wrapper outlives the signals sent to the game, so that it can note the status.
WRAPPER = """#!/bin/sh
trap : INT HUP TERM
stty -g > before.stty
"$@"
echo $? > status
stty -g > after.stty
# The pane stays as the program left it (tmux would scroll it to say that the pane died),
# until the terminal goes away.
exec cat > /dev/null
"""


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


class Scratch:
    def __init__(self, game, data, pictures_too=True):
        self.dir = tempfile.mkdtemp(prefix="kh-terminal-")
        self.game = game
        if pictures_too:
            if os.path.exists(os.path.join(data, "GFX.PZX")) and os.path.exists(
                    os.path.join(data, "GFX2.PZX")):
                for name in ("GFX.PZX", "GFX2.PZX"):
                    shutil.copy(os.path.join(data, name), self.dir)
            else:
                pictures.write_pictures(self.dir)
        with open(self.path("run.sh"), "w") as f:
            f.write(WRAPPER)

    def path(self, name):
        return os.path.join(self.dir, name)

    def read(self, name, mode="r"):
        with open(self.path(name), mode) as f:
            return f.read()

    def exists(self, name):
        return os.path.exists(self.path(name))

    def command(self, *args):
        return " ".join(["sh", "run.sh", self.game] + list(args))

    def status(self, timeout=10.0):
        deadline = time.monotonic() + timeout
        while not (self.exists("status") and self.exists("after.stty")):
            check(time.monotonic() < deadline, "the wrapper never wrote the exit status")
            time.sleep(0.05)
        time.sleep(0.05)
        return int(self.read("status").strip())

    def settings_kept(self):
        before, after = self.read("before.stty").strip(), self.read("after.stty").strip()
        check(before == after, f"terminal settings changed:\n{before}\n{after}")

    def remove(self):
        shutil.rmtree(self.dir, ignore_errors=True)


def number_bound(lines):
    """The upper bound of the number prompt on screen: "(0-N)==>"."""
    for line in reversed(lines):
        m = re.search(r"\(0-(\d+)\)==>", line)
        if m:
            return int(m.group(1))
    raise Failure("no number prompt on screen:\n" + "\n".join(lines))


def status_value(lines, label):
    for line in lines:
        m = re.search(re.escape(label) + r" (-?\d+)", line)
        if m:
            return int(m.group(1))
    raise Failure(f"no '{label}' on screen")


def enter_number(pane, value):
    pane.type(str(value))
    pane.keys("Enter")


def leave_the_scores(pane):
    """From the start-up offers, both declined, past the score screen into the title."""
    pane.wait_for("Haluatko peliohjeet? (n/y)")
    pane.type("n")
    pane.wait_for("Haluatko taustatarinan? (n/y)")
    pane.type("n")
    pane.wait_for(lambda t: "1." in t and "Jakson nimi" not in t and "Haluatko" not in t)
    pane.type("x")


def start_game(pane):
    """From the start-up offers to the first episode's purchase prompt."""
    leave_the_scores(pane)
    time.sleep(0.3)
    pane.type("x")  # skips the title animation and the intro
    pane.wait_for("Montako kasettia ostat?")


# Ticks from the moment the test sees the track to the tick that takes the key it then types:
# a capture, a send and the game's next key test. Measured at every press, from the track;
# the median of the last few, so that one stall of a loaded machine does not throw off the
# presses after it.
key_lags = [2]


def key_lag():
    recent = sorted(key_lags[-5:])
    return min(5, recent[len(recent) // 2])


def record(pane, start_mark=10, end_mark=70):
    """Times the recording by the track the game draws on the row below the question, a cell a
    tick (tick n fills column n): red shades before the start key and after the end key, blocks
    in between, so the track also shows the tick that took each key. A key goes when the track
    is the measured lag short of its mark. The game's ticks are its own, and a loaded machine
    makes both them and the keys late, so a key timed by the wall clock drifts from them."""
    text = pane.wait_for("Oletko valmis?")
    row, _ = find(text.split("\n"), "Oletko valmis?")
    pane.type(" ")
    deadline = time.monotonic() + 20

    def track():
        lines = pane.lines()
        # None once the recording is over and its screen gone.
        if "Oletko valmis?" not in lines[row]:
            return None
        # A solid block may come as a space on its colour.
        return "".join("█" if cell.char == "█" or (
            cell.char == " " and not cell.cleared and cell.bg not in (None, BLACK))
            else (cell.char if not cell.cleared else " ") for cell in pane.cells()[row + 1])

    def length(t):
        return len(t) - len(t.lstrip("░█"))

    for mark, taken in ((start_mark, lambda t: t.find("█")),
                        (end_mark, lambda t: t.rfind("█") if "░" in t[t.find("█"):] else -1)):
        while True:
            check(time.monotonic() < deadline, "the recording's track never reached its marks")
            t = track()
            if t is None:
                # Over before the key went (a very slow poll): one typed now would answer the
                # next prompt, and the game goes on as it does for a player who missed.
                pane.wait_for("Syntyneiden kasettien laatu:")
                return
            if length(t) >= mark - key_lag():
                seen = length(t)
                break
        pane.type("k")
        while True:
            check(time.monotonic() < deadline, "the recording never showed the key taken")
            t = track()
            if t is None or length(t) >= 79:
                break
            if taken(t) >= 0:
                key_lags.append(max(1, taken(t) + 1 - seen))
                break
    pane.wait_for("Syntyneiden kasettien laatu:")


def play_episode(pane, episode, first_checks=None):
    text = pane.wait_for(lambda t: f"jakso nro.{episode}/22" in t and "Montako kasettia ostat?"
                         in t and "==>" in t)
    lines = text.split("\n")
    fans = status_value(lines, "Jarniksia:")
    money = status_value(lines, "Rahaa:")
    price = int(re.search(r"ostat\? \((\d+)Ec/kpl\)", text).group(1))
    bound = number_bound(lines)
    # Keep enough for the cola, buy cheap empties for one or two episodes of work.
    spare = money - 15 * fans - 20
    buy = max(0, min(bound, spare // price, fans * (2 if price <= 20 else 1)))
    if first_checks:
        first_checks(pane, buy)
    enter_number(pane, buy)
    text = pane.wait_for("panostat kolaan?")
    cola = min(number_bound(text.split("\n")), 15)
    enter_number(pane, cola)
    pane.type(" ")  # the key wait after production
    if "Oletko valmis?" in pane.wait_for(
            lambda t: "Oletko valmis?" in t or "Montako kasettia myyt?" in t):
        record(pane)
    text = pane.wait_for("Montako kasettia myyt?")
    enter_number(pane, number_bound(text.split("\n")))
    after_sale(pane, give_up="n", wait_key="n")


def after_sale(pane, give_up, wait_key):
    """Answers the offers after the sale until the chart offer, which is declined: `give_up`
    for the give-up question, `wait_key` for the key waits of the other lines. True when the
    game has ended there."""
    answered = set()
    while True:
        # The question may wrap at the screen's edge: words are compared, not lines.
        text = pane.wait_for(lambda t: "Haluatko nähdä käppyrät" in " ".join(t.split()) or
                             any(w in t and w not in answered for w in
                                 ("Euro-alvari", "Inhvalaatio", "Haluutko luovuttaa")))
        text = " ".join(text.split())
        if "Haluatko nähdä käppyrät" in text:
            pane.type("n")
            return "Se leikki loppui nyt." in text
        for w in ("Euro-alvari", "Inhvalaatio", "Haluutko luovuttaa"):
            if w in text and w not in answered:
                answered.add(w)
                pane.type(give_up if w == "Haluutko luovuttaa" else wait_key)


def first_episode_checks(pane, buy):
    cells = pane.cells()
    lines = pane.lines()
    r, c = find(lines, "Jakson nimi: ")
    check(all(cells[r][c + i].fg == VGA256[15] for i in range(12)),
          "the episode label is not white (15)")
    title = c + len("Jakson nimi: ")
    check(lines[r][title:].startswith("Midnight on the Firing Line"), "wrong episode title")
    check(all(cells[r][title + i].fg == VGA256[14] for i in range(8)),
          "the episode title is not yellow (14)")
    r, c = find(lines, "Jarniksia:")
    check(cells[r][c].fg == VGA256[11], "the status panel is not light cyan (11)")
    r, c = find(lines, "Eletään aikaa _ennen_ lähetystä.")
    check(cells[r][c].fg == VGA256[4], "the phase line is not red (4)")
    # Black is painted, not left to the terminal's default colour.
    for row in cells[:50]:
        for cell in row[:50]:
            check(cell.cleared or cell.bg == BLACK,
                  f"a cell of the text area is not on black: {cell}")
    # The figure beside the prompt is drawn with the pictures' colours.
    figure = [cell for row in cells[:50] for cell in row[50:80]]
    check(sum(cell.char != " " for cell in figure) > 300, "no figure beside the number prompt")
    # A blank at a line's end comes back erased: capture-pane does not tell its colour.
    loose = [cell for cell in figure if not cell.cleared and
             (cell.bg is None or (cell.fg is None and cell.char != " "))]
    check(not loose, f"the figure leaves colours to the terminal: {loose[:3]}")
    # Typed digits and the block cursor.
    pane.type(str(buy))
    shown = pane.wait_for(lambda t: re.search(r"\(0-\d+\)==>" + str(buy) + "▄", t))
    check(shown, "the typed number is not echoed")
    pane.keys("BSpace")
    pane.wait_for(lambda t: re.search(r"\(0-\d+\)==>▄", t))


def scenario_play(game, data):
    """A whole game: start-up, episodes with typed numbers and recordings, the name entry
    with Finnish letters, and the goodbye screen left in the terminal."""
    s = Scratch(game, data)
    with Pane(s.command("--seed", "7"), cwd=s.dir) as pane:
        start_game(pane)
        for episode in range(1, 23):
            play_episode(pane, episode, first_episode_checks if episode == 1 else None)
        text = pane.wait_for(lambda t: "Pääsit TOP-SCORE listalle!" in t or "Uusiopeli" in t
                             or "Olet" in t, timeout=15)
        text = pane.wait_for(lambda t: "Pääsit TOP-SCORE listalle!" in t or "Olet" in t)
        check("Rahaa sinulle jäi käteen" in text, "the game did not run to its end:\n" + text)
        text = pane.wait_for(lambda t: "==>▄" in t or "Uusiopeli" in t, timeout=5)
        check("Pääsit TOP-SCORE listalle!" in pane.text(),
              "the finished game did not enter the empty score list")
        pane.type("Väinö")
        pane.keys("BSpace")
        pane.type("ö")
        pane.keys("Up")  # two codes: 0 is refused, the scan code 72 is an "H"
        pane.wait_for("==>VäinöH▄")
        pane.keys("Enter")
        time.sleep(0.2)
        pane.type(" ")  # the stone
        time.sleep(0.2)
        pane.type(" ")
        pane.wait_for("Uusiopeli!(n/y)???")
        check("VäinöH" in pane.text(), "the score screen does not show the new name")
        pane.type("n")
        check(s.status() == 0, "a normal end should give status 0")
        s.settings_kept()
        # The goodbye screen stays, in its colours, on the terminal's normal screen.
        pane.wait_for("Kiitoksija vaan kovasti kun pelasit Kasettihuma 2.0:aa!")
        cells, lines = pane.cells(), pane.lines()
        r, c = find(lines, "Kiitoksija vaan")
        check(cells[r][c].fg == VGA256[7] and cells[r][c].bg == BLACK,
              "the thanks are not grey on black")
        r, c = find(lines, "Pelin tekivät:")
        check(cells[r][c].fg == VGA256[7], "the makers' line is not grey")
        credits = [cell for row in cells[r:r + 18] for cell in row if cell.fg == VGA256[13]]
        check(len(credits) > 20, "no credits in light magenta (13)")
    scores = s.read("SCORES.DAT", "rb")
    check(len(scores) == 240, f"SCORES.DAT has {len(scores)} bytes")
    check(scores[:7] == b"V\x84in\x94H\x00", f"the name is stored as {scores[:20]!r}")
    check(int.from_bytes(scores[20:24], "little", signed=True) > 0, "no money stored")
    s.remove()


def scenario_small(game, data):
    """An 80 x 24 pane: the game says what it needs, drops the keys typed meanwhile (they were
    meant for a screen the player could not see), and goes on, redrawn, when the pane is large
    enough; the same at 80 x 50 later."""
    s = Scratch(game, data)
    with Pane(s.command("--seed", "3"), width=80, height=24, cwd=s.dir) as pane:
        text = pane.wait_for("this one is 80 x 24")
        check("80 x 25" in text, "the message does not give the size needed:\n" + text)
        check(len([line for line in text.split("\n") if line.strip()]) == 1,
              "more than one line of message:\n" + text)
        pane.type("y")  # typed blind: dropped, or it would open the instructions
        time.sleep(0.3)
        pane.resize(80, 30)
        pane.wait_for("Haluatko peliohjeet? (n/y)")
        pane.type("n")
        # Keys are read in order: the story offered after this "n" shows the "y" was dropped.
        text = pane.wait_for(
            lambda t: "Haluatko taustatarinan? (n/y)" in t or "---Paina nappia---" in t)
        check("---Paina nappia---" not in text, "a key typed while too small was acted on")
        pane.type("n")
        # The 80 x 50 mode does not fit in 30 rows.
        pane.wait_for("needs a terminal of 80 x 50 characters; this one is 80 x 30")
        pane.resize(80, 50)
        pane.wait_for(lambda t: "1." in t and "needs a terminal" not in t)
        pane.type("x")
        time.sleep(0.3)
        pane.type("x")
        pane.wait_for(lambda t: "Montako kasettia ostat?" in t and "==>▄" in t)
        before = pane.lines()
        pane.resize(80, 40)
        pane.wait_for("this one is 80 x 40")
        pane.type("2")  # typed while paused: dropped
        time.sleep(0.3)
        pane.resize(100, 55)
        pane.wait_for(lambda t: "==>▄" in t and "needs a terminal" not in t)
        pane.type("1")
        text = pane.wait_for(lambda t: "==>1▄" in t or "==>21▄" in t)
        check("==>21" not in text, "a digit typed while too small reached the prompt")
        # In the middle of the larger pane: 10 columns and 2 rows of margin before it. Only the
        # left 50 columns, without the blanks a capture leaves off at a line's end: the turning
        # figure to the right of them is in another frame, or not yet drawn in `before`.
        after = [line[10:60].rstrip() for line in pane.lines()[2:52]]
        expected = [line.replace("==>▄", "==>1▄")[:50].rstrip() for line in before]
        diff = [f"{i}: {a!r} / {b!r}" for i, (a, b) in enumerate(zip(expected, after)) if a != b]
        check(not diff and len(after) == len(expected),
              "the screen differs after the resize:\n" + "\n".join(diff))
        cells = pane.cells()
        margin = [c for r, row in enumerate(cells[:55]) for col, c in enumerate(row[:100])
                  if not (2 <= r < 52 and 10 <= col < 90)]
        # What tmux reports of it: black cells, or cells erased (in the colour then set).
        check(len(margin) == 55 * 100 - 50 * 80 and
              all(c.cleared or c.bg == BLACK for c in margin),
              "the part of the pane around the game is not black")
        pane.keys("C-c")
        check(s.status() == 130, "Ctrl-C should give status 130")
        s.settings_kept()
    s.remove()


def wait_for_tall_screen(pane):
    pane.wait_for("Haluatko peliohjeet? (n/y)")
    pane.type("n")
    pane.wait_for("Haluatko taustatarinan? (n/y)")
    pane.type("n")
    pane.wait_for(lambda t: "1." in t and "Haluatko" not in t)


def children(pid):
    out = subprocess.run(["ps", "-o", "pid=", "--ppid", str(pid)], capture_output=True,
                         text=True).stdout.split()
    return [int(p) for p in out]


def command_line(pid):
    try:
        with open(f"/proc/{pid}/cmdline", "rb") as f:
            return f.read().decode(errors="replace").split("\0")
    except OSError:
        return []


def game_pid(pane):
    """The game's process: the child of the wrapper, found below the pane's first process
    whatever stands between them (a shell such as dash runs its command as a child, bash
    becomes it)."""
    deadline = time.monotonic() + 5
    while time.monotonic() < deadline:
        seen = [pane.pane_pid()]
        while seen:
            pid = seen.pop()
            line = command_line(pid)
            if line[1:2] == ["run.sh"] and len(line) > 2:
                for child in children(pid):
                    if command_line(child)[:1] == [line[2]]:
                        return child
                break
            seen += children(pid)
        time.sleep(0.05)
    raise Failure("the game's process was not found")


def scenario_signals(game, data):
    """SIGTERM, SIGHUP and Ctrl-C save the score table and give the terminal back; a crash
    signal gives it back too; a signal before the table is read leaves the file alone."""
    cases = [("SIGTERM", signal.SIGTERM, 143), ("SIGHUP", signal.SIGHUP, 129),
             ("Ctrl-C", None, 130)]
    for name, sig, status in cases:
        s = Scratch(game, data)
        with Pane(s.command("--seed", "5"), cwd=s.dir) as pane:
            wait_for_tall_screen(pane)
            pane.type("x")
            time.sleep(0.3)
            pane.type("x")
            pane.wait_for("Montako kasettia ostat?")
            if sig is None:
                pane.keys("C-c")
            else:
                os.kill(game_pid(pane), sig)
            check(s.status() == status, f"{name}: status {s.read('status')}, not {status}")
            s.settings_kept()
            check(s.exists("SCORES.DAT") and len(s.read("SCORES.DAT", "rb")) == 240,
                  f"{name}: the score table was not saved")
            text = pane.text()
            check("Jakson nimi" not in text and "Montako" not in text,
                  f"{name}: the game's screen was left behind:\n{text}")
        s.remove()

    # The terminal itself goes away (its pane closed): the game notices even when the
    # signal goes only to the pane's first process, which here lives on.
    s = Scratch(game, data)
    with Pane(s.command("--seed", "5"), cwd=s.dir) as pane:
        wait_for_tall_screen(pane)
        pid = game_pid(pane)
        pane.tmux("kill-pane", "-t", "0")
        check(s.status() == 129, f"closed terminal: status {s.read('status')}, not 129")
        check(not os.path.exists(f"/proc/{pid}"), "the game outlived its terminal")
        check(len(s.read("SCORES.DAT", "rb")) == 240, "closed terminal: scores not saved")
    s.remove()

    # Before the 80 x 50 mode the table has not been read: the file stays as it was.
    s = Scratch(game, data)
    old = bytes(range(240))
    with open(s.path("SCORES.DAT"), "wb") as f:
        f.write(old)
    with Pane(s.command("--seed", "5"), cwd=s.dir) as pane:
        pane.wait_for("Haluatko peliohjeet? (n/y)")
        os.kill(game_pid(pane), signal.SIGTERM)
        check(s.status() == 143, "SIGTERM at the start-up offers should give 143")
        s.settings_kept()
    check(s.read("SCORES.DAT", "rb") == old, "a signal at start-up overwrote SCORES.DAT")
    s.remove()

    # A crash: the handler restores what it can and the signal takes its course (a
    # sanitizer's handler would turn it into a report and status 1).
    s = Scratch(game, data)
    asan = os.environ.get("ASAN_OPTIONS", "")
    asan = (asan + ":" if asan else "") + "handle_segv=0"
    with Pane(s.command("--seed", "5"), cwd=s.dir, env={"ASAN_OPTIONS": asan}) as pane:
        wait_for_tall_screen(pane)
        os.kill(game_pid(pane), signal.SIGSEGV)
        check(s.status() == 128 + signal.SIGSEGV, f"SIGSEGV: status {s.read('status')}")
        s.settings_kept()
        check("Ei Yksik" not in pane.text(), "the crashed game's screen was left behind")
    s.remove()


def stable_rows(pane):
    """The rows that stay the same over two captures a moment apart (no animation in them)."""
    first = pane.lines()
    time.sleep(0.3)
    second = pane.lines()
    return {r: line for r, line in enumerate(first) if second[r] == line and line.strip()}


def suspend_and_resume(pane, where):
    """Ctrl-Z: the shell comes back with its cursor shown and plain colours; fg: the whole
    screen is back at once, without a key."""
    before = stable_rows(pane)
    check(before, f"{where}: nothing on screen to compare")
    pane.keys("C-z")
    pane.wait_for("Stopped", timeout=5)
    cursor = pane.tmux("display-message", "-p", "-t", "0", "#{cursor_flag}").strip()
    check(cursor == "1", f"{where}: the shell's cursor is hidden")
    pane.type("echo plain-$((6*7))\n")
    pane.wait_for("plain-42", timeout=5)
    row = next(r for r, cells in enumerate(pane.cells())
               if "".join(c.char for c in cells).startswith("plain-42"))
    for cell in pane.cells()[row][:8]:
        check(cell.fg is None and cell.bg is None and not cell.bold,
              f"{where}: the shell writes in the game's colours: {cell}")
    pane.type("fg\n")
    deadline = time.monotonic() + 5
    while True:
        now = pane.lines()
        wrong = [r for r, line in before.items() if now[r] != line]
        if not wrong:
            break
        check(time.monotonic() < deadline,
              f"{where}: after fg row {wrong[0]} is {now[wrong[0]]!r}, was {before[wrong[0]]!r}")
        time.sleep(0.05)


def scenario_suspend(game, data):
    """Ctrl-Z and fg in a shell's job control, at the start-up question, in the pager, at a
    number prompt during play and in a replay."""
    s = Scratch(game, data)
    for name in ("KHUMA.DOC", "TARINA.TXT"):
        if os.path.exists(os.path.join(data, name)):
            shutil.copy(os.path.join(data, name), s.dir)
    with Pane("bash --norc --noprofile", cwd=s.dir, env={"PS1": "$ "}) as pane:
        pane.type(f"{game} --seed 5 --record game.rec\n")
        pane.wait_for("Haluatko peliohjeet? (n/y)")
        suspend_and_resume(pane, "start-up question")
        if os.path.exists(s.path("KHUMA.DOC")):
            pane.type("y")
            pane.wait_for(lambda t: "Haluatko peliohjeet" not in t)
            time.sleep(0.3)
            suspend_and_resume(pane, "pager")
            deadline = time.monotonic() + 20
            while "Haluatko taustatarinan? (n/y)" not in pane.text():
                check(time.monotonic() < deadline, "the pager did not end")
                pane.type(" ")
                time.sleep(0.1)
        else:
            pane.type("n")
            pane.wait_for("Haluatko taustatarinan? (n/y)")
        pane.type("n")
        pane.wait_for(lambda t: "1." in t and "Haluatko" not in t)
        pane.type("x")
        time.sleep(0.3)
        pane.type("x")
        pane.wait_for("Montako kasettia ostat?")
        suspend_and_resume(pane, "play")
        pane.keys("C-c")
        pane.wait_for("$ ", timeout=10)
        pane.type("clear; " + game + " --replay game.rec --speed 0.25\n")
        pane.wait_for("Haluatko peliohjeet? (n/y)", timeout=10)
        title = pane.tmux("display-message", "-p", "-t", "0", "#{pane_title}").strip()
        check(title == "Kasettihuma 2.0 - replay, speed 0.25", f"the replay's title: {title!r}")
        suspend_and_resume(pane, "replay")
        pane.type("q")
    s.remove()


def scenario_missing_picture(game, data):
    """No GFX2.PZX: the message stays readable on the terminal after the game let go."""
    s = Scratch(game, data)
    os.unlink(s.path("GFX2.PZX"))
    with Pane(s.command("--seed", "1"), cwd=s.dir) as pane:
        check(s.status() == 1, "a missing picture should give status 1")
        s.settings_kept()
        pane.wait_for("File GFX2.PZX puuttuu.")
    check(not s.exists("SCORES.DAT"), "SCORES.DAT was written")
    s.remove()


def scenario_eight_colours(game, data):
    """TERM=xterm: eight colours and 64 pairs. Every combination keeps explicit colours,
    bright foregrounds come out bold, and the ANSI numbering is used."""
    s = Scratch(game, data)
    with Pane(s.command("--seed", "2"), cwd=s.dir, env={"TERM": "xterm"}) as pane:
        wait_for_tall_screen(pane)
        pane.type("x")
        time.sleep(0.3)
        pane.type("x")
        pane.wait_for(lambda t: "Montako kasettia ostat?" in t and "==>▄" in t)
        time.sleep(0.3)  # the figure beside the prompt fills every row to the last column
        cells, lines = pane.cells(), pane.lines()
        r, c = find(lines, "Jakson nimi: ")
        white = cells[r][c]
        check(white.fg == 7 and white.bold and white.bg == 0, f"white (15) shows as {white}")
        yellow = cells[r][c + len("Jakson nimi: ")]
        check(yellow.fg == 3 and yellow.bold, f"yellow (14) shows as {yellow}")
        r, c = find(lines, "Eletään aikaa")
        red = cells[r][c]
        check(red.fg == 1 and not red.bold, f"red (4) shows as {red}")
        # A blank erased by the terminal has no foreground of its own; it needs none.
        loose = [cell for row in cells[:50] for cell in row[:80] if not cell.cleared and
                 (cell.bg is None or (cell.fg is None and cell.char != " "))]
        check(not loose, f"some cells use the terminal's default colours: {loose[:3]}")
        pane.keys("C-c")
        check(s.status() == 130, "Ctrl-C should give status 130")
        s.settings_kept()
    s.remove()


def scenario_ascii_locale(game, data):
    """A locale without UTF-8 gets ASCII stand-ins: letters without their dots, shades and
    lines as punctuation."""
    s = Scratch(game, data)
    with Pane(s.command("--seed", "2"), cwd=s.dir, env={"LC_ALL": "C", "LANG": "C"}) as pane:
        pane.wait_for("Haluatko peliohjeet? (n/y)")
        pane.type("n")
        pane.wait_for("Haluatko taustatarinan? (n/y)")
        pane.type("n")
        text = pane.wait_for("Ei Yksikaan -")
        check(all(ord(ch) < 128 for ch in text), "non-ASCII characters on screen")
        check("#" in text or "%" in text or ":" in text, "no stand-ins for the pictures")
        pane.keys("C-c")
        check(s.status() == 130, "Ctrl-C should give status 130")
        s.settings_kept()
    s.remove()


def scenario_language(game, data):
    """The terminal speaks the locale's language unless --lang says otherwise."""
    cases = [
        ({"LANGUAGE": "", "LC_ALL": "C.UTF-8", "LC_MESSAGES": "", "LANG": "en_US.UTF-8"}, (),
         "Haluatko peliohjeet? (n/y)"),
        ({"LANGUAGE": "", "LC_ALL": "", "LC_MESSAGES": "", "LANG": "en_US.UTF-8"}, (),
         "Do you want the instructions? (n/y)"),
        ({"LANGUAGE": "de:en", "LC_ALL": "C.UTF-8", "LC_MESSAGES": "", "LANG": "fi_FI.UTF-8"}, (),
         "Do you want the instructions? (n/y)"),
        ({"LANGUAGE": "en", "LC_ALL": "C.UTF-8", "LC_MESSAGES": "", "LANG": "C.UTF-8"},
         ("--lang", "fi"), "Haluatko peliohjeet? (n/y)"),
        ({"LANGUAGE": "", "LC_ALL": "C.UTF-8", "LC_MESSAGES": "", "LANG": "C.UTF-8"},
         ("--lang", "en"), "Do you want the instructions? (n/y)"),
    ]
    for env, args, offer in cases:
        s = Scratch(game, data)
        with Pane(s.command("--seed", "2", *args), cwd=s.dir, env=env) as pane:
            pane.wait_for(offer)
            pane.keys("C-c")
            check(s.status() == 130, "Ctrl-C should give status 130")
        s.remove()


def scenario_not_a_terminal(game, data):
    s = Scratch(game, data)
    for stdin, stdout in ((subprocess.DEVNULL, None), (None, subprocess.PIPE)):
        r = subprocess.run([game, "--seed", "1"], cwd=s.dir, stdin=stdin, stdout=stdout,
                           stderr=subprocess.PIPE, text=True, timeout=10)
        check(r.returncode == 2, f"status {r.returncode} without a terminal")
        lines = [line for line in r.stderr.split("\n") if line]
        check(len(lines) == 1 and "terminal" in lines[0], f"message: {r.stderr!r}")
    check(not s.exists("SCORES.DAT"), "SCORES.DAT was written")
    s.remove()


ANSI = [0, 4, 2, 6, 1, 5, 3, 7]  # the text screen's colour numbers in ANSI order


def scenario_render(render_check, data):
    """What the terminal shows is what was drawn: a sliding two-layer landscape, scrolling
    text and every attribute, compared cell by cell with the cells the program wrote; in 256
    colours, and in the eight colours and 64 pairs of TERM=xterm."""
    looks = {
        "tmux-256color": lambda a: (VGA256[a & 15], VGA256[(a >> 4) & 7], False),
        "xterm": lambda a: (ANSI[a & 7], ANSI[(a >> 4) & 7], bool(a & 8)),
    }
    for term, look in looks.items():
        s = Scratch(render_check, data, pictures_too=False)
        with Pane(render_check, cwd=s.dir, env={"TERM": term}) as pane:
            deadline = time.monotonic() + 20
            while not s.exists("expected.cells") or len(s.read("expected.cells", "rb")) < 8000:
                check(time.monotonic() < deadline, "the drawing did not finish:\n" + pane.text())
                time.sleep(0.05)
            time.sleep(0.3)
            expected = s.read("expected.cells", "rb")
            cells = pane.cells()
            wrong = []
            for r in range(50):
                for c in range(80):
                    code, attribute = expected[r * 160 + 2 * c], expected[r * 160 + 2 * c + 1]
                    char = " " if code == 0 else bytes([code]).decode("cp437")
                    got = cells[r][c]
                    fg, bg, bold = look(attribute)
                    if char == "█":
                        bg = fg  # a solid block hides the font's gaps in its own colour,
                        if got.char == " " and (term != "xterm" or not bold):
                            char = " "  # or is a space on it, where that background can be
                    if got.cleared and char == " ":
                        continue
                    if got.char != char or got.bg != bg or (
                            char != " " and (got.fg != fg or got.bold != bold)):
                        wrong.append(f"row {r} column {c}: {got}, not {char!r} {fg} on {bg}")
            check(not wrong, f"{term}: {len(wrong)} cells differ:\n" + "\n".join(wrong[:20]))
            pane.type("x")
            pane.wait_dead()
        s.remove()


SCENARIOS = {
    "render": scenario_render,
    "play": scenario_play,
    "small": scenario_small,
    "signals": scenario_signals,
    "suspend": scenario_suspend,
    "missing-picture": scenario_missing_picture,
    "eight-colours": scenario_eight_colours,
    "not-a-terminal": scenario_not_a_terminal,
    "ascii-locale": scenario_ascii_locale,
    "language": scenario_language,
}


def main():
    name, game, data = sys.argv[1:4]
    if name != "not-a-terminal":
        skip_unless_found("tmux")
    try:
        SCENARIOS[name](os.path.abspath(game), data)
    except Failure as e:
        print(f"FAILED: {e}")
        return 1
    print("passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
