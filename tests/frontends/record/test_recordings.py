"""Recordings end to end: a headless run recorded, verified, tampered with and refused.

    python3 test_recordings.py --binary PATH [unittest options]

The games are the golden model's scenarios, played headless with --record; each recording
must verify with every check holding and leave the same SCORES.DAT as the game it recorded.
"""

import itertools
import os
import re
import shutil
import stat
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "golden"))
sys.dont_write_bytecode = True

import model  # noqa: E402
import pictures  # noqa: E402
import players  # noqa: E402

BINARY = None
DATA = None  # the build's data files, which the committed recordings were played with
PLAYED = os.path.join(HERE, "played")
USAGE, OUT_OF_KEYS, DRIFT = 2, 3, 4


class Dir:
    """A scratch directory with the test pictures."""

    def __init__(self):
        self.tmp = tempfile.TemporaryDirectory(prefix="kh-rec-")
        self.path = self.tmp.name
        self.write("GFX.PZX", pictures.main_picture())
        self.write("GFX2.PZX", pictures.stone_picture())

    def __del__(self):
        self.tmp.cleanup()

    def file(self, name):
        return os.path.join(self.path, name)

    def write(self, name, data):
        with open(self.file(name), "wb") as f:
            f.write(data if isinstance(data, bytes) else data.encode("utf-8"))

    def read(self, name):
        if not os.path.exists(self.file(name)):
            return None
        with open(self.file(name), "rb") as f:
            return f.read()

    def run(self, *args):
        proc = subprocess.run([BINARY, *args], cwd=self.path, capture_output=True, timeout=300)
        return proc.returncode, proc.stderr.decode("utf-8", "replace")

    def listing(self):
        return sorted(os.listdir(self.path))


def scenario(player, seed, scores=None):
    return model.Run(seed, player, scores_file=scores)


SCENARIOS = {
    "whole season": lambda: scenario(players.Trader(), 6358),
    "give-up": lambda: scenario(players.GivesUp(), 1357),
    "every fan lost": lambda: scenario(players.Stingy(), 4242),
    "two games": lambda: scenario(players.TwoGames(), 2024),
}


def record(d, script_text, name="game.rec"):
    """Plays a key script headless with --record; returns (status, stderr, SCORES.DAT)."""
    d.write("keys.txt", script_text)
    status, err = d.run("--headless", "--keys", "keys.txt", "--record", name)
    return status, err, d.read("SCORES.DAT")


def reads_in(text):
    return sum(1 for line in text.splitlines() if line.startswith("key "))


class Recorded(unittest.TestCase):
    def test_every_scenario_verifies_with_the_same_scores(self):
        for what, make in SCENARIOS.items():
            with self.subTest(what=what):
                m = make()
                d = Dir()
                status, err, saved = record(d, m.script.text())
                self.assertEqual(status, 0, err)
                self.assertEqual(saved, m.scores_file, "the recorded game's SCORES.DAT")
                text = d.read("game.rec").decode("utf-8")
                checks = [l for l in text.splitlines() if l.startswith("check ")]
                # One check at every read: every key is read, and the run ends on no read.
                self.assertEqual(len(checks), reads_in(text))
                self.assertEqual(reads_in(text), len(m.script.keys))

                fresh = Dir()  # no SCORES.DAT there: the table comes from the recording
                fresh.write("game.rec", text)
                status, err = fresh.run("--headless", "--keys", "game.rec", "--scores",
                                        "SCORES.DAT")
                self.assertEqual((status, err), (0, ""))
                self.assertEqual(fresh.read("SCORES.DAT"), m.scores_file)

    def test_the_table_in_force_travels_with_the_recording(self):
        probe = model.Run(9001, players.Steady([[model.ENTER]], [ord("n")]))
        money = probe.games[0].money
        rows = b"".join((b"Vanha %d" % k).ljust(20, b"\0") +
                        (money - 1 + 2 * (k < 9) - k).to_bytes(4, "little", signed=True)
                        for k in range(10))
        name = list(model.cp437("Äiti Öljy")) + [model.ENTER]
        m = model.Run(9001, players.Steady([name], [ord("n")]), scores_file=rows)
        d = Dir()
        d.write("SCORES.DAT", rows)
        status, err, saved = record(d, m.script.text())
        self.assertEqual(status, 0, err)
        self.assertEqual(saved, m.scores_file)
        text = d.read("game.rec").decode("utf-8")
        self.assertIn("scores " + rows.hex() + "\n", text)
        self.assertIn("key Ä\n", text)

        # Checked where another player keeps a list, the recording leaves it as it was; told
        # to, it saves its table with its result into a list of its own.
        fresh = Dir()
        other = model.ScoreTable().to_bytes()
        fresh.write("SCORES.DAT", other)
        fresh.write("game.rec", text)
        self.assertEqual(fresh.run("--headless", "--keys", "game.rec"), (0, ""))
        self.assertEqual(fresh.read("SCORES.DAT"), other)
        self.assertEqual(fresh.run("--headless", "--keys", "game.rec", "--scores", "mine.dat"),
                         (0, ""))
        self.assertEqual(fresh.read("mine.dat"), m.scores_file)
        self.assertEqual(fresh.read("SCORES.DAT"), other)
        # Told to save into a list that holds other results, it adds its result to them and
        # still verifies: the screens stay the recording's, the list keeps what it held.
        theirs = b"".join(b"Toinen".ljust(20, b"\0") +
                          (money - 20 - k).to_bytes(4, "little", signed=True) for k in range(10))
        fresh.write("theirs.dat", theirs)
        self.assertEqual(fresh.run("--headless", "--keys", "game.rec", "--scores", "theirs.dat"),
                         (0, ""))
        merged = model.ScoreTable(theirs)
        merged.insert(bytes(model.cp437("Äiti Öljy")), money)
        self.assertEqual(fresh.read("theirs.dat"), merged.to_bytes())
        self.assertIn(b"Toinen", fresh.read("theirs.dat"))

    def test_the_language_travels_with_the_recording(self):
        m = scenario(players.Trader(), 6358)
        d = Dir()
        d.write("keys.txt", m.script.text())
        status, err = d.run("--headless", "--lang", "en", "--keys", "keys.txt", "--record",
                            "game.rec")
        self.assertEqual(status, 0, err)
        text = d.read("game.rec").decode("utf-8")
        self.assertIn("\nlang en\n", text)
        fresh = Dir()
        fresh.write("game.rec", text)
        self.assertEqual(fresh.run("--headless", "--keys", "game.rec"), (0, ""))
        # Told to speak Finnish, the replay shows other screens from the first read on.
        status, err = fresh.run("--headless", "--lang", "fi", "--keys", "game.rec")
        self.assertEqual(status, DRIFT, err)
        first_check = 1 + text.split("\n").index(next(l for l in text.split("\n")
                                                        if l.startswith("check ")))
        self.assertIn("game.rec:%d: the replay drifted: the screen differs" % first_check, err)

    def test_a_key_seen_while_the_intro_spins_keeps_its_test(self):
        # The key comes long after the last line began, when the landscape runs without
        # pause: only the count of key tests at that moment places it.
        m = scenario(players.Trader(), 6358)
        intro = "# skips the title animation and the intro\n"
        text = m.script.text().replace(intro, intro + "wait 40000\n", 1)
        self.assertTrue(text != m.script.text(), "the intro key found")
        d = Dir()
        status, err, saved = record(d, text)
        self.assertEqual(status, 0, err)
        rec = d.read("game.rec").decode("utf-8")
        self.assertRegex(rec, r"\npolls [1-9][0-9]*\n")
        fresh = Dir()
        fresh.write("game.rec", rec)
        self.assertEqual(fresh.run("--headless", "--keys", "game.rec", "--scores", "SCORES.DAT"),
                         (0, ""))
        self.assertEqual(fresh.read("SCORES.DAT"), saved)


def tamper(text, pattern, replace, nth=0):
    """Replaces the nth line matching pattern; returns (text, its 1-based line)."""
    lines = text.split("\n")
    hits = [i for i, l in enumerate(lines) if re.fullmatch(pattern, l)]
    i = hits[nth]
    lines[i] = replace(lines[i])
    return "\n".join(lines), i + 1


def next_check(text, after):
    lines = text.split("\n")
    for i in range(after, len(lines)):
        if lines[i].startswith("check "):
            return i + 1
    raise AssertionError("no check after line %d" % after)


class Tampered(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.m = scenario(players.Trader(), 6358)
        d = Dir()
        status, err, _ = record(d, cls.m.script.text())
        assert status == 0, err
        cls.text = d.read("game.rec").decode("utf-8")
        # And a season played in a tmux pane, with the build's pictures it was played with.
        with open(os.path.join(PLAYED, "terminal-season.rec"), encoding="utf-8") as f:
            cls.played = f.read()

    def replay(self, text, played=False):
        d = Dir()
        if played:
            for picture in ("GFX.PZX", "GFX2.PZX"):
                with open(os.path.join(DATA, picture), "rb") as f:
                    d.write(picture, f.read())
        d.write("t.rec", text)
        status, err = d.run("--headless", "--keys", "t.rec")
        return status, err, d

    def test_one_change_fails_at_the_right_check(self):
        flip = lambda l: l[:-1] + ("0" if l[-1] != "0" else "1")
        cases = [
            # what, line pattern, change, which match, what must differ, where it shows
            ("a digit typed", r"key 5[0-9]", lambda l: "key 4" + l[-1], 3, "screen", "next"),
            ("a yes for a no", r"key n", lambda l: "key y", 2, "screen", "next"),
            ("a recording press later", r"wait [0-9]{4}", lambda l: "wait %d" % (int(l[5:]) + 60),
             4, "screen", "this"),
            ("a screen hash", r"check .*", lambda l: l[:6] + flip(l[6:22]) + l[22:], 40,
             "screen", "same"),
            ("a generator state", r"check .*", flip, 70, "generator", "same"),
        ]
        for (what, pattern, change, nth, differs, where), played in itertools.product(
                cases, (False, True)):
            with self.subTest(what=what, played=played):
                text, line = tamper(self.played if played else self.text, pattern, change, nth)
                if where == "next":
                    expected = next_check(text, line)
                elif where == "this":
                    # A wait moves its key's read: the check of that read is the line before.
                    expected = line - 1
                    self.assertTrue(text.split("\n")[expected - 1].startswith("check "))
                else:
                    expected = line
                status, err, d = self.replay(text, played)
                self.assertEqual(status, DRIFT, err)
                lines = err.strip().split("\n")
                self.assertEqual(len(lines), 1, err)
                want = {"screen": r"the screen( and the generator)? differ",
                        "generator": r"the generator differs"}[differs]
                self.assertRegex(lines[0], r"^kasettihuma: t\.rec:%d: the replay drifted: %s"
                                 % (expected, want))
                self.assertIsNone(d.read("SCORES.DAT"), "a drifted replay saves no scores")

    def test_a_recording_cut_at_a_read_replays_to_there(self):
        lines = self.text.split("\n")
        cut = [i for i, l in enumerate(lines) if l.startswith("check ")][100]
        status, err, d = self.replay("\n".join(lines[: cut + 1]) + "\n")
        self.assertEqual(status, OUT_OF_KEYS, err)
        self.assertEqual(err, "")


class BadInput(unittest.TestCase):
    def test_refused_in_one_line_and_nothing_written(self):
        check = "check 0123456789abcdef 01234567"
        cases = [
            ("not a key script", b"\x7fELF\x02\x01\x01\0\0\0", 1),
            ("an unknown item", "seed 5\nkey n\nplay loud\n", 3),
            ("a check too short", "seed 5\ncheck 0123456789abcde 01234567\nkey n\n", 2),
            ("a check not hex", "seed 5\ncheck 0123456789abcdeg 01234567\nkey n\n", 2),
            ("a check without its generator", "seed 5\ncheck 0123456789abcdef\nkey n\n", 2),
            ("a table too short", "seed 5\nscores " + "00" * 239 + "\n" + check + "\n", 2),
            ("a table not hex", "seed 5\nscores " + "zz" * 240 + "\n" + check + "\n", 2),
            ("a table after a key", "seed 5\nkey n\nscores " + "00" * 240 + "\n", 3),
            ("polls beyond a day's key tests", "seed 5\npolls 86400001\nkey n\n", 2),
            # A person plays a day at most: waits and key tests (a millisecond each) add up.
            ("waits beyond a day", "seed 5\n" + check + "\nwait 86400000\nkey n\nwait 1\nkey n\n",
             5),
            ("key tests beyond a day", "seed 5\n" + check + "\nwait 86399999\npolls 2\nkey n\n",
             4),
            ("a language the build lacks", "seed 5\nlang xx\nkey n\n", 2),
        ]
        for what, text, line in cases:
            for mode in ("verify", "record too"):
                with self.subTest(what=what, mode=mode):
                    d = Dir()
                    d.write("bad.rec", text)
                    before = d.listing()
                    args = ["--headless", "--keys", "bad.rec", "--screen", "s.txt"]
                    if mode == "record too":
                        args += ["--record", "new.rec"]
                    status, err = d.run(*args)
                    self.assertEqual(status, USAGE, err)
                    self.assertRegex(err, r"^kasettihuma: bad\.rec: line %d: [^\n]+\n$" % line)
                    self.assertEqual(d.listing(), before, "nothing written")

    def test_a_recording_that_cannot_be_written_is_refused_before_the_game(self):
        d = Dir()
        os.mkdir(d.file("ro"))
        d.write("ro/old.rec", "old")
        os.chmod(d.file("ro/old.rec"), 0o444)
        os.mkdir(d.file("a dir.rec"))
        d.write("keys.txt", "seed 5\nkey n\n")
        for target in ("missing/dir/x.rec", "ro/old.rec", "a dir.rec"):
            with self.subTest(target=target):
                if target == "ro/old.rec" and os.geteuid() == 0:
                    continue  # root writes anything
                before = d.listing()
                status, err = d.run("--headless", "--keys", "keys.txt", "--record", target,
                                    "--screen", "s.txt")
                self.assertEqual(status, USAGE)
                self.assertRegex(err, r"^kasettihuma: cannot write the recording '%s': [^\n]+\n$"
                                 % re.escape(target))
                self.assertEqual(d.listing(), before)
        self.assertEqual(d.read("ro/old.rec"), b"old")

    def test_recording_over_a_file_replaces_it(self):
        d = Dir()
        d.write("game.rec", "x" * 100000)
        os.link(d.file("game.rec"), d.file("kept.rec"))
        status, err, _ = record(d, "seed 5\nkey n\nkey n\n")
        self.assertEqual(status, OUT_OF_KEYS, err)
        text = d.read("game.rec").decode("utf-8")
        self.assertTrue(text.startswith("# "), text[:40])
        self.assertNotIn("x", text.replace("check", ""))
        # Replaced by a new file, not written over: another name for the old one keeps it.
        self.assertEqual(d.read("kept.rec"), b"x" * 100000)
        self.assertEqual([n for n in d.listing() if n.startswith(".recording")], [])


def temporaries(d):
    """The replace's temporaries of our own in the scratch folder."""
    return [n for n in d.listing() if ".kasettihuma-save-" in n]


class Targets(unittest.TestCase):
    """What --record does with what stands at its name: only a regular file, or nothing, is
    replaced, through links; anything else, and the score list, is refused before the game."""

    ROWS = ("Vanha".ljust(20, "\0").encode() + (500).to_bytes(4, "little")) * 10

    def test_what_each_target_gets(self):
        def fifo(d):
            os.mkfifo(d.file("t.rec"))

        def device(d):
            os.mknod(d.file("t.rec"), 0o666 | stat.S_IFCHR, os.makedev(1, 3))

        cases = [
            # what, set-up, --record, other options, where the recording lands or why refused
            ("a regular file", lambda d: d.write("t.rec", "old"), "t.rec", [], "t.rec"),
            ("a link to a file", lambda d: (d.write("real.rec", "old"),
                                            os.symlink("real.rec", d.file("t.rec"))),
             "t.rec", [], "real.rec"),
            ("a dangling link", lambda d: os.symlink("made.rec", d.file("t.rec")), "t.rec", [],
             "made.rec"),
            ("a FIFO", fifo, "t.rec", [], "it is a FIFO"),
            ("a device node", device, "t.rec", [], "it is a device"),
            ("a directory", lambda d: os.mkdir(d.file("t.rec")), "t.rec", [], "it is a directory"),
            ("the score list", lambda d: None, "SCORES.DAT", [], "it is the score list's file"),
            ("the score list through a link",
             lambda d: os.symlink("SCORES.DAT", d.file("t.rec")), "t.rec", [],
             "it is the score list's file"),
            ("the score list not made yet", lambda d: None, "new.dat", ["--scores", "new.dat"],
             "it is the score list's file"),
            ("/dev/full", lambda d: None, "/dev/full", [], "it is a device"),
        ]
        for what, make, target, options, outcome in cases:
            with self.subTest(what=what):
                if what == "a device node" and os.geteuid() != 0:
                    self.skipTest("a device node needs root")  # reported as skipped
                d = Dir()
                d.write("SCORES.DAT", self.ROWS)
                d.write("keys.txt", "seed 5\nkey n\nkey n\n")
                make(d)
                # A temporary a killed run left beside the file is removed by the next replace.
                beside = outcome if outcome.endswith(".rec") else target
                d.write(".%s.kasettihuma-save-Ab12Cd" % os.path.basename(beside), "stale")
                before = d.listing()
                status, err = d.run("--headless", "--keys", "keys.txt", "--record", target,
                                    *options)
                self.assertEqual(d.read("SCORES.DAT"), self.ROWS, "the list untouched")
                if not outcome.endswith(".rec"):
                    self.assertEqual(status, USAGE, err)
                    self.assertEqual(err, "kasettihuma: cannot write the recording '%s': %s%s\n"
                                     % (target, outcome, err.split(outcome, 1)[1][:-1]))
                    self.assertNotIn("\n", err[:-1])
                    self.assertEqual(d.listing(), before, "nothing made")
                    if what in ("a FIFO", "a device node"):
                        mode = os.lstat(d.file("t.rec")).st_mode
                        self.assertTrue(stat.S_ISFIFO(mode) or stat.S_ISCHR(mode))
                    continue
                self.assertEqual(status, OUT_OF_KEYS, err)
                self.assertTrue(d.read(outcome).startswith(b"# "))
                if outcome != target:
                    self.assertTrue(os.path.islink(d.file(target)), "the link stays a link")
                self.assertEqual(temporaries(d), [])
                self.assertEqual(d.run("--headless", "--keys", target), (OUT_OF_KEYS, ""))


def last_item_start(text):
    """Where the last read's lines begin: after the last check."""
    return text.rindex("\ncheck ") + 1 + text[text.rindex("\ncheck ") + 1:].index("\n") + 1


class Cut(unittest.TestCase):
    """A recording that ends inside a line (a kill, a full disk) plays up to the item before."""

    @classmethod
    def setUpClass(cls):
        # Played in a terminal, where the last read came after a wait.
        with open(os.path.join(PLAYED, "terminal-give-up.rec"), encoding="utf-8") as f:
            cls.text = f.read()

    def replay(self, text):
        d = Dir()
        for picture in ("GFX.PZX", "GFX2.PZX"):
            with open(os.path.join(DATA, picture), "rb") as f:
                d.write(picture, f.read())
        d.write("t.rec", text)
        return d.run("--headless", "--keys", "t.rec")

    def test_cut_at_every_byte_of_the_last_read(self):
        text = self.text
        start = last_item_start(text)
        item = text[start:]
        self.assertRegex(item, r"^wait [0-9]+\nkey \S+\n$", "a wait and its key")
        lines_before = text[:start].count("\n")
        checks_before = text[:start].count("\ncheck ")
        for cut in range(start + 1, len(text)):
            with self.subTest(cut=cut - start):
                status, err = self.replay(text[:cut])
                self.assertEqual(status, OUT_OF_KEYS, err)
                # A disk that filled up may also have stopped the item where a line ended.
                whole = text[cut - 1] == "\n"
                line = text[:cut].count("\n") + (0 if whole else 1)
                how = "cut before the key of its read" if whole else "cut mid-line"
                self.assertEqual(err, "kasettihuma: t.rec: ends at line %d, %s; played up to "
                                 "the read before, %d checks held\n"
                                 % (line, how, checks_before), (lines_before, cut - start))
        # A wait whose key is cut off goes with it: the recording plays as one cut before it.
        self.assertEqual(self.replay(text[:start]), (OUT_OF_KEYS, ""))

    def test_a_byte_order_mark_is_skipped(self):
        self.assertEqual(self.replay("\ufeff" + self.text), (0, ""))

    def test_a_disk_that_fills_up_leaves_a_recording_that_plays_to_there(self):
        if os.geteuid() != 0 or not shutil.which("unshare"):
            self.skipTest("a small file system needs root")
        d = Dir()
        os.mkdir(d.file("small"))
        d.write("keys.txt", scenario(players.Trader(), 6358).script.text())
        # A private mount of 8 KB: the season's recording (about 40 KB) fills it.
        script = ("mount -t tmpfs -o size=8k none small || exit;"
                  "\"$0\" --headless --keys keys.txt --record small/game.rec --scores s.dat"
                  " 2> said; echo $? > status; cp small/game.rec cut.rec")
        subprocess.run(["unshare", "-m", "sh", "-c", script, BINARY], cwd=d.path, timeout=120,
                       capture_output=True)
        if d.read("status") is None:
            self.skipTest("no private mount can be made here")
        self.assertEqual(d.read("status"), b"0\n", "the game goes on")
        self.assertEqual(d.read("said"), b"kasettihuma: the recording 'small/game.rec' is "
                         b"incomplete: a write failed\n")
        cut = d.read("cut.rec").decode("utf-8")
        self.assertLessEqual(len(cut), 8192)
        status, err = d.run("--headless", "--keys", "cut.rec")
        self.assertEqual(status, OUT_OF_KEYS, err)
        self.assertRegex(err, r"^kasettihuma: cut\.rec: ends at line [0-9]+, cut (mid-line|before "
                         r"the key of its read); played up to the read before, [1-9][0-9]* checks "
                         r"held\n$")


class AfterTheEnd(unittest.TestCase):
    """After the game's last read a recording holds nothing but blank lines and comments."""

    def test_anything_appended_is_a_drift(self):
        d = Dir()
        status, err, _ = record(d, scenario(players.GivesUp(), 1357).script.text())
        self.assertEqual(status, 0, err)
        text = d.read("game.rec").decode("utf-8")
        last_check = [l for l in text.split("\n") if l.startswith("check ")][-1]
        lines = text.count("\n")
        cases = [
            ("blank lines and comments", "\n# played on\n\n", None),
            ("a key", "key y\n", "key"),
            ("a wait and a key", "\nwait 300\nkey n\n", "key"),
            ("a check", last_check + "\n", "check"),
            ("a check and a key", "# more\n" + last_check + "\nkey n\n", "check"),
            ("a stop", "stop\n", "stop"),
        ]
        for what, tail, item in cases:
            with self.subTest(what=what):
                fresh = Dir()
                fresh.write("t.rec", text + tail)
                status, err = fresh.run("--headless", "--keys", "t.rec")
                if item is None:
                    self.assertEqual((status, err), (0, ""))
                    continue
                line = lines + next(i for i, l in enumerate(tail.split("\n"), 1)
                                    if l.startswith(item))
                self.assertEqual(status, DRIFT, err)
                self.assertEqual(err, "kasettihuma: t.rec:%d: the replay drifted: the game ended "
                                 "before this %s, after its last read\n" % (line, item))


class Bounds(unittest.TestCase):
    """A check costs what the game's time it replays costs; a recording holds a day at most."""

    def test_a_long_but_allowed_wait_at_an_animated_prompt_verifies(self):
        # To the first purchase prompt, whose fan animates, and 23 hours there.
        keys = "seed 1\nkey n\nkey n\nkey space\nwait 3000\nkey space\nwait 500\n"
        keys += "wait 82800000\nkey 1\nkey enter\n"
        d = Dir()
        status, err, _ = record(d, keys)
        self.assertEqual(status, OUT_OF_KEYS, err)
        text = d.read("game.rec").decode("utf-8")
        waits = sum(int(l[5:]) for l in text.split("\n") if l.startswith("wait "))
        self.assertGreater(waits, 82800000)
        fresh = Dir()
        fresh.write("game.rec", text)
        self.assertEqual(fresh.run("--headless", "--keys", "game.rec"), (OUT_OF_KEYS, ""))
        # An hour more and the recording holds more than a person plays.
        lines = text.split("\n")
        at = max((i for i, l in enumerate(lines) if l.startswith("wait ")),
                 key=lambda i: int(lines[i][5:]))
        longer = lines[:at] + ["wait 3600000"] + lines[at:]
        fresh.write("long.rec", "\n".join(longer))
        status, err = fresh.run("--headless", "--keys", "long.rec")
        self.assertEqual(status, USAGE, err)
        self.assertRegex(err, r"^kasettihuma: long\.rec: line %d: the waits and key tests of a "
                         r"recording add up to more than 24 hours" % (at + 2))


class Played(unittest.TestCase):
    """Games played in the terminal and in the window, committed as they were recorded."""

    def test_each_replays_with_every_check_and_its_scores(self):
        names = sorted(n for n in os.listdir(PLAYED) if n.endswith(".rec"))
        self.assertTrue(names, "no committed recordings")
        for name in names:
            with self.subTest(recording=name):
                d = Dir()
                for picture in ("GFX.PZX", "GFX2.PZX"):
                    with open(os.path.join(DATA, picture), "rb") as f:
                        d.write(picture, f.read())
                with open(os.path.join(PLAYED, name), encoding="utf-8") as f:
                    text = f.read()
                d.write("game.rec", text)
                status, err = d.run("--headless", "--keys", "game.rec", "--scores", "SCORES.DAT")
                self.assertEqual((status, err), (0, ""))
                with open(os.path.join(PLAYED, name[:-4] + ".scores"), "rb") as f:
                    self.assertEqual(d.read("SCORES.DAT"), f.read())
                self.assertGreater(text.count("\ncheck "), 20)


class IntroSpin(unittest.TestCase):
    """A terminal game whose player waited on the intro's last line, where the landscape runs
    without pause and the game tests for a key without letting time pass: the key's place
    among those tests decides the screen at its read."""

    def test_the_replay_agrees_at_the_key_test(self):
        with open(os.path.join(PLAYED, "terminal-intro-spin.rec"), encoding="utf-8") as f:
            text = f.read()
        lines = text.split("\n")
        at = next(i for i, l in enumerate(lines) if l.startswith("polls "))
        polls = int(lines[at][6:])
        self.assertGreater(polls, 20, "the key came while the landscape ran on")
        check = max(i for i in range(at) if lines[i].startswith("check ")) + 1
        for delta in (0, -2, 2):
            with self.subTest(delta=delta):
                changed = lines[:at] + [f"polls {polls + delta}"] + lines[at + 1 :]
                d = Dir()
                for picture in ("GFX.PZX", "GFX2.PZX"):
                    with open(os.path.join(DATA, picture), "rb") as f:
                        d.write(picture, f.read())
                d.write("t.rec", "\n".join(changed))
                status, err = d.run("--headless", "--keys", "t.rec")
                if delta == 0:
                    self.assertEqual((status, err), (0, ""))
                else:
                    self.assertEqual(status, DRIFT, err)
                    self.assertRegex(err, r"^kasettihuma: t\.rec:%d: the replay drifted: the "
                                     r"screen differs" % check)


def main():
    global BINARY, DATA
    args = sys.argv[1:]
    if "--data" in args:
        i = args.index("--data")
        DATA = os.path.abspath(args[i + 1])
        del args[i : i + 2]
    if "--binary" in args:
        i = args.index("--binary")
        BINARY = os.path.abspath(args[i + 1])
        del args[i : i + 2]
    if BINARY is None:
        print("usage: test_recordings.py --binary PATH [unittest arguments]", file=sys.stderr)
        return 2
    program = unittest.main(argv=[sys.argv[0]] + args, exit=False, verbosity=2)
    return 0 if program.result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
