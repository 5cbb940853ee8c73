"""The game on a pseudo-terminal driven from here: every byte it sends, with its time, and
answers to its cursor-position question.

    pty_run.py wide GAME DATA_DIR      the test of the double-width check
    pty_run.py keys GAME DATA_DIR      Esc, a function key, a terminal asked to grow
    pty_run.py spin SPIN_CHECK DATA    a program spinning on the key test is held back
    pty_run.py pager GAME DATA_DIR     Ctrl-C in the pager of a huge file
    pty_run.py suspend GAME DATA_DIR   Ctrl-Z and a stop from outside: given back, repainted
    pty_run.py measure GAME DATA_DIR   bytes per frame, the recording's time, idle CPU
"""

import fcntl
import os
import re
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import termios
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pictures  # noqa: E402


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


# Characters of ambiguous East Asian width that the pictures use, as a terminal set to widen
# them draws them; U+2591 is not one of them.
AMBIGUOUS = set("\u2592\u2593\u2588\u2580\u2584\u2502\u2500")


class PtyGame:
    def __init__(self, argv, cwd, rows=50, columns=80, column_answer=2, term="xterm-256color",
                 obey_resize=False):
        self.obey_resize = obey_resize
        self.master, slave = os.openpty()
        fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))
        env = dict(os.environ, TERM=term, LANG="C.UTF-8", LC_ALL="C.UTF-8")
        self.process = subprocess.Popen(
            argv, cwd=cwd, env=env, stdin=slave, stdout=slave, stderr=slave,
            start_new_session=True, preexec_fn=lambda: fcntl.ioctl(0, termios.TIOCSCTTY, 0))
        os.close(slave)
        self.column_answer = column_answer
        self.chunks = []  # (time, bytes)
        self.lock = threading.Lock()
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    def _read(self):
        pending = b""
        while True:
            try:
                data = os.read(self.master, 65536)
            except OSError:
                return
            if not data:
                return
            with self.lock:
                self.chunks.append((time.monotonic(), data))
            pending = (pending + data)[-32:]
            if b"\x1b[6n" in pending:
                probe = pending.split(b"\x1b[6n")[0].rsplit(b"\r", 1)[-1]
                pending = b""
                answer = self.column_answer
                if answer == "widening":
                    answer = 1 + sum(2 if ch in AMBIGUOUS else 1
                                     for ch in probe.decode("utf-8", "replace"))
                if answer:
                    os.write(self.master, f"\x1b[1;{answer}R".encode())
            m = re.search(rb"\x1b\[8;(\d+);(\d+)t", pending)
            if m and self.obey_resize:
                pending = b""
                rows, columns = int(m.group(1)), int(m.group(2))
                fcntl.ioctl(self.master, termios.TIOCSWINSZ,
                            struct.pack("HHHH", rows, columns, 0, 0))

    def output(self, since=0):
        with self.lock:
            return b"".join(d for _, d in self.chunks[since:])

    def mark(self):
        with self.lock:
            return len(self.chunks)

    def send(self, data):
        os.write(self.master, data if isinstance(data, bytes) else data.encode())

    def wait_for(self, text, since=0, timeout=10.0):
        pattern = text.encode() if isinstance(text, str) else text
        deadline = time.monotonic() + timeout
        while pattern not in self.output(since):
            if time.monotonic() > deadline:
                raise Failure(f"timed out waiting for {text!r}")
            if self.process.poll() is not None and pattern not in self.output(since):
                raise Failure(f"the game ended ({self.process.returncode}) before {text!r}")
            time.sleep(0.01)

    def cpu_seconds(self):
        with open(f"/proc/{self.process.pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")

    def finish(self, timeout=10):
        try:
            status = self.process.wait(timeout)
            # Everything it wrote is read before the far end closes.
            self.reader.join(2)
            return status
        finally:
            os.close(self.master)


def scratch(data):
    d = tempfile.mkdtemp(prefix="kh-pty-")
    if os.path.exists(os.path.join(data, "GFX.PZX")) and os.path.exists(
            os.path.join(data, "GFX2.PZX")):
        for name in ("GFX.PZX", "GFX2.PZX"):
            shutil.copy(os.path.join(data, name), d)
    else:
        pictures.write_pictures(d)
    return d


def scenario_wide(game, data):
    """A terminal that widens the ambiguous characters gets told what to change, and either
    plays in plain ASCII or stops."""
    d = scratch(data)
    g = PtyGame([game, "--seed", "4"], d, column_answer="widening")
    g.wait_for("two cells wide")
    g.wait_for("Press Enter to play now with plain ASCII characters")
    after_choice = g.mark()
    g.send("\r")
    g.wait_for("Haluatko peliohjeet? (n/y)", after_choice)
    g.send("n")
    g.wait_for("Haluatko taustatarinan? (n/y)", after_choice)
    g.send("n")
    g.wait_for("Ei Yksikaan", after_choice)  # the score list, letters without their dots
    time.sleep(0.3)
    drawn = g.output(after_choice)
    check(max(drawn) < 0x80, "non-ASCII bytes after choosing ASCII")
    g.process.send_signal(signal.SIGTERM)
    check(g.finish() == 143, "SIGTERM should give status 143")

    g = PtyGame([game, "--seed", "4"], d, column_answer="widening")
    g.wait_for("any other key to quit")
    g.send("q")
    check(g.finish() == 2, "quitting at the question should give status 2")
    check(b"Haluatko" not in g.output(), "the game went on after quitting")

    # A narrow terminal is not asked anything and gets the real characters.
    g = PtyGame([game, "--seed", "4"], d, column_answer=2)
    g.wait_for("Haluatko peliohjeet? (n/y)")
    check(b"two cells wide" not in g.output(), "a narrow terminal was told it is wide")
    g.send("nn")
    g.wait_for("Ei Yksikään")
    g.process.send_signal(signal.SIGINT)
    check(g.finish() == 130, "SIGINT should give status 130")
    shutil.rmtree(d, ignore_errors=True)


def scenario_keys(game, data):
    """Esc arrives at once, a function key gives two codes, and a terminal that can grow
    is asked to and given its size back."""
    d = scratch(data)
    g = PtyGame([game, "--seed", "4"], d)
    g.wait_for("Haluatko peliohjeet? (n/y)")
    time.sleep(0.2)
    mark = g.mark()
    t0 = time.monotonic()
    g.send("\x1b")
    g.wait_for("Haluatko taustatarinan? (n/y)", mark)
    took = time.monotonic() - t0
    check(took < 0.5, f"Esc took {took:.3f} s to arrive")
    g.process.send_signal(signal.SIGTERM)
    check(g.finish() == 143, "SIGTERM should give status 143")

    # F1 is 0 and 59: the first answers the instructions offer, the second the story offer.
    g = PtyGame([game, "--seed", "4"], d)
    g.wait_for("Haluatko peliohjeet? (n/y)")
    mark = g.mark()
    g.send("\x1bOP")
    g.wait_for("Haluatko taustatarinan? (n/y)", mark)
    g.wait_for("Ei Yksik", mark)
    g.process.send_signal(signal.SIGTERM)
    check(g.finish() == 143, "SIGTERM should give status 143")

    # An unknown terminal type: one line, and nothing sent to the terminal before it.
    g = PtyGame([game, "--seed", "4"], d, term="no-such-terminal")
    check(g.finish() == 2, "an unknown terminal type should give status 2")
    out = g.output()
    check(b"no-such-terminal" in out and b"\x1b" not in out, f"unknown terminal: {out!r}")
    # Terminals that cannot move the cursor are refused alike.
    for term in ("dumb",):
        g = PtyGame([game, "--seed", "4"], d, term=term)
        check(g.finish() == 2, f"TERM={term} should give status 2")
        out = g.output()
        check(out.count(b"\n") == 1 and f"'{term}'".encode() in out and b"\x1b" not in out,
              f"TERM={term}: {out!r}")

    g = PtyGame([game, "--seed", "4"], d, rows=24, obey_resize=True)
    g.wait_for("Haluatko peliohjeet? (n/y)")
    check(b"\x1b[8;25;80t" in g.output(), "the terminal was not asked for 25 rows")
    check(b"needs a terminal" not in g.output(), "the game waited although the terminal grew")
    g.send("nn")
    g.wait_for("Ei Yksik")
    check(b"\x1b[8;50;80t" in g.output(), "the terminal was not asked for 50 rows")
    mark = g.mark()
    g.process.send_signal(signal.SIGTERM)
    check(g.finish() == 143, "SIGTERM should give status 143")
    check(b"\x1b[8;24;80t" in g.output(mark), "the terminal did not get its size back")
    shutil.rmtree(d, ignore_errors=True)


def frames(chunks, gap):
    """Bytes of each burst of output, bursts being apart by at least `gap` seconds."""
    out, last = [], None
    for t, data in chunks:
        if last is None or t - last > gap:
            out.append(0)
        out[-1] += len(data)
        last = t
    return out


def describe(sizes):
    sizes = sorted(sizes)
    return (f"{len(sizes)} frames, median {sizes[len(sizes) // 2]} bytes, "
            f"min {sizes[0]}, max {sizes[-1]}")


def scenario_measure(game, data):
    d = scratch(data)
    g = PtyGame([game, "--seed", "9"], d)
    g.wait_for("Haluatko peliohjeet? (n/y)")
    time.sleep(0.5)
    cpu = g.cpu_seconds()
    time.sleep(5)
    print(f"CPU while waiting at a yes/no prompt: {g.cpu_seconds() - cpu:.3f} s in 5 s")
    g.send("nn")
    g.wait_for("Ei Yksik")
    time.sleep(0.5)
    g.send("x")
    # The title animation takes about 4.5 s; the intro's frames follow, 100 ms apart.
    time.sleep(6.0)
    start = g.mark()
    time.sleep(4.0)
    with g.lock:
        chunks = g.chunks[start:]
    print("scroller:", describe(frames(chunks, 0.04)[1:-1]))
    g.send("x")
    g.wait_for("Montako kasettia ostat?")
    time.sleep(1.0)
    start = g.mark()
    cpu = g.cpu_seconds()
    time.sleep(4.0)
    print(f"CPU at a number prompt (figure animated every 75 ms): "
          f"{g.cpu_seconds() - cpu:.3f} s in 4 s")
    with g.lock:
        chunks = g.chunks[start:]
    print("number entry animation:", describe(frames(chunks, 0.03)[1:-1]))
    g.send("0\r")
    g.wait_for("panostat kolaan?")
    g.send("15\r ")
    g.wait_for("Oletko valmis?")
    time.sleep(0.3)
    start = g.mark()
    t0 = time.monotonic()
    g.send(" ")
    # Marks at ticks 10 and 70: the animation plays in between.
    for at in (0.19, 1.39):
        time.sleep(max(0.0, t0 + at - time.monotonic()))
        g.send("k")
    g.wait_for("Syntyneiden kasettien laatu:", start)
    with g.lock:
        chunks = g.chunks[start:]
    verdict = next(t for t, d in chunks if b"Syntyneiden" in d)
    ticks = frames(chunks, 0.012)
    print(f"recording: {verdict - t0:.3f} s from the ready key to the verdict "
          f"(79 ticks of 20 ms: 1.580 s); bytes per tick: {describe(ticks[1:-1])}")
    g.process.send_signal(signal.SIGTERM)
    g.finish()
    shutil.rmtree(d, ignore_errors=True)


def scenario_spin(game, data):
    """A program spinning on the key test is held to about one test a frame, not millions,
    and leaves the processor nearly idle while the player is away."""
    d = tempfile.mkdtemp(prefix="kh-pty-")
    g = PtyGame([game], d)
    g.wait_for("Odottelen nappija.")
    cpu = g.cpu_seconds()
    time.sleep(1.0)
    used = g.cpu_seconds() - cpu
    g.send("k")
    check(g.finish() == 0, "the spinning program did not end with the key")
    with open(os.path.join(d, "polls.txt")) as f:
        polls = int(f.read())
    print(f"key tests in about a second of spinning: {polls}; processor: {used:.3f} s")
    check(20 < polls < 200, f"{polls} key tests in about a second (one a 16 ms frame expected)")
    check(used < 0.15, f"{used:.3f} s of processor in 1 s of spinning")
    shutil.rmtree(d, ignore_errors=True)


def scenario_pager(game, data):
    """Instructions too big to read before a key (3 GiB of zero bytes, no line end): the first
    page comes at once, and Ctrl-C there ends the game and gives the terminal back."""
    d = scratch(data)
    with open(os.path.join(d, "KHUMA.DOC"), "wb") as f:
        f.truncate(3 << 30)
    open(os.path.join(d, "TARINA.TXT"), "wb").close()
    g = PtyGame([game, "--seed", "4"], d)
    try:
        g.wait_for("Haluatko peliohjeet? (n/y)")
        mark = g.mark()
        g.send("y")
        # Read whole, the file took most of a minute before its first prompt.
        g.wait_for("---Paina nappia---", mark, timeout=20)
        g.send("\x03")
        status = g.process.wait(10)
        lflag = termios.tcgetattr(g.master)[3]
    finally:
        if g.process.poll() is None:
            g.process.kill()
        g.finish()
    check(status == 130, f"Ctrl-C in the pager gave status {status}, not 130")
    check(lflag & termios.ICANON and lflag & termios.ECHO, "the terminal was left in raw mode")
    shutil.rmtree(d, ignore_errors=True)


def process_state(pid):
    with open(f"/proc/{pid}/stat") as f:
        return f.read().rsplit(")", 1)[1].split()[0]


def scenario_suspend(game, data):
    """Ctrl-Z gives the terminal back (plain colours, the cursor shown) and, the stop over,
    everything is painted again at once; a stop from outside (SIGSTOP) is painted over too.
    The game leads its own session here, so the line's Ctrl-Z cannot stop it for real (the
    system drops the stop of an orphaned group): what it sends around the stop is what counts."""
    d = scratch(data)
    g = PtyGame([game, "--seed", "4"], d)
    show, reset = b"\x1b[?25h", b"\x1b[m"
    clear = b"\x1b[H\x1b[2J"
    question = "Haluatko peliohjeet? (n/y)"
    try:
        g.wait_for(question)
        time.sleep(0.3)
        mark = g.mark()
        g.send("\x1a")
        g.wait_for(clear, mark, timeout=5)
        g.wait_for(question, mark, timeout=5)
        sent = g.output(mark)
        given_back = sent[: sent.index(clear)]
        check(show in given_back and reset in given_back,
              f"Ctrl-Z: the terminal was not given back: {given_back!r}")
        mark = g.mark()
        g.process.send_signal(signal.SIGSTOP)
        deadline = time.monotonic() + 5
        while process_state(g.process.pid) != "T":
            check(time.monotonic() < deadline, "SIGSTOP did not stop the game")
            time.sleep(0.01)
        g.process.send_signal(signal.SIGCONT)
        g.wait_for(clear, mark, timeout=5)
        g.wait_for(question, mark, timeout=5)
        g.send("\x03")
        status = g.process.wait(10)
    finally:
        if g.process.poll() is None:
            g.process.kill()
        g.finish()
    check(status == 130, f"Ctrl-C after the stops gave status {status}, not 130")
    shutil.rmtree(d, ignore_errors=True)


def main():
    name, game, data = sys.argv[1:4]
    try:
        {"wide": scenario_wide, "keys": scenario_keys, "spin": scenario_spin,
         "pager": scenario_pager, "measure": scenario_measure,
         "suspend": scenario_suspend}[name](os.path.abspath(game), data)
    except Failure as e:
        print(f"FAILED: {e}")
        return 1
    print("passed" if name != "measure" else "")
    return 0


if __name__ == "__main__":
    sys.exit(main())
