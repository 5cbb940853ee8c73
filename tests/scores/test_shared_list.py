"""One score list, several headless games at once, as real processes: each game's result is
kept whatever the order of their loads and saves, a game that ran alone writes the bytes it
always wrote, a stuck lock does not keep a result out, a game killed right after its name
entry has kept it, and every injected failure of a call on the list leaves it whole and says
so. The order is set with fault_shim.c, which stops a game at a chosen call on the list.

  test_shared_list.py --binary GAME --shim SHIM.so --data DATA [--table]

--table prints what each order keeps instead of testing it."""

import argparse
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "golden"))

import model  # noqa: E402
import players  # noqa: E402

SEED = 9001
ARGS = None
SAVE_FAILED = "Ei onnistunu topscorejen päivitys!".encode()


def game(name):
    """A whole season that enters the list under `name`, then leaves."""
    return model.Run(SEED, players.Steady([list(name.encode()) + [model.ENTER]], [ord("n")]))


class Game:
    """A headless game on the shared list LIST in `folder`, stopped by the shim at `stop`."""

    def __init__(self, folder, name, stop=None, fail=None, script=None):
        self.folder = folder
        self.name = name
        keys = os.path.join(folder, name + ".keys")
        with open(keys, "w", encoding="utf-8") as f:
            f.write(script or game(name).script.text())
        env = dict(os.environ, LD_PRELOAD=ARGS.shim, KH_SHIM_FILE="SCORES.DAT",
                   ASAN_OPTIONS="verify_asan_link_order=0:" + os.environ.get("ASAN_OPTIONS", ""))
        for key, value in (("KH_SHIM_STOP", stop), ("KH_SHIM_FAIL", fail)):
            if value:
                env[key] = value
        self.proc = subprocess.Popen(
            [ARGS.binary, "--headless", "--keys", keys, "--data-dir", ARGS.data, "--scores",
             os.path.join(folder, "SCORES.DAT"), "--screen", os.path.join(folder, name + ".txt")],
            cwd=folder, env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
            stderr=subprocess.PIPE)

    def stopped(self, timeout=60):
        """Waits until the shim stopped the game."""
        end = time.time() + timeout
        while time.time() < end:
            with open("/proc/%d/stat" % self.proc.pid) as f:
                if f.read().rsplit(")", 1)[1].split()[0] == "T":
                    return self
            if self.proc.poll() is not None:
                raise AssertionError("%s ended before its stop: %s" % (self.name, self.end()))
            time.sleep(0.01)
        raise AssertionError("%s never stopped" % self.name)

    def go_on(self):
        os.kill(self.proc.pid, signal.SIGCONT)
        return self

    def end(self, timeout=120):
        _, err = self.proc.communicate(timeout=timeout)
        return self.proc.returncode, err.decode("utf-8", "replace")

    def screen(self):
        with open(os.path.join(self.folder, self.name + ".txt"), "rb") as f:
            return f.read()


def names_in(table):
    """The names of the list, best first."""
    return [table[24 * k:24 * k + 20].split(b"\0")[0].decode("latin1") for k in range(10)]


# Each order: how the games go, as steps on the games by name. "run X" plays X whole; "start
# X" starts it to its first save and stops it there; "on X" lets a stopped game go on; "all
# X Y Z" starts them together.
ORDERS = [
    ("A alone", ["run A"]),
    ("A saves before B loads", ["run A", "run B"]),
    ("A loads, B loads, B saves, A saves", ["start A", "run B", "on A"]),
    ("three at once", ["all A B C"]),
    ("A, B load, C runs, B saves, A saves", ["start A", "start B", "run C", "on B", "on A"]),
]


def play(order, folder):
    """Plays an order in `folder`; gives the list it leaves and the games' (status, err)."""
    games = {}
    ended = {}
    for step in order:
        word, *who = step.split()
        if word == "run":
            ended[who[0]] = Game(folder, who[0]).end()
        elif word == "start":
            # The second open of the list is the first save's: the game has read the list.
            games[who[0]] = Game(folder, who[0], stop="open:2").stopped()
        elif word == "on":
            ended[who[0]] = games.pop(who[0]).go_on().end()
        elif word == "all":
            started = [Game(folder, name) for name in who]
            for g in started:
                ended[g.name] = g.end()
    with open(os.path.join(folder, "SCORES.DAT"), "rb") as f:
        return f.read(), ended


class Folder(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="kh-shared-")
        self.addCleanup(shutil.rmtree, self.folder, True)

    def path(self, name):
        return os.path.join(self.folder, name)


class SharedList(Folder):
    def test_every_order_keeps_every_result(self):
        for what, order in ORDERS:
            with self.subTest(order=what):
                folder = tempfile.mkdtemp(prefix="kh-order-", dir=self.folder)
                table, ended = play(order, folder)
                for name, (status, err) in ended.items():
                    self.assertEqual((status, err), (0, ""), name)
                players_in = [n for n in names_in(table) if n in ended]
                self.assertEqual(sorted(players_in), sorted(ended), names_in(table))
                if len(ended) == 1:
                    # Alone, the bytes the game always wrote.
                    self.assertEqual(table, game("A").scores_file)
                # No temporary left behind.
                self.assertEqual(sorted(n for n in os.listdir(folder) if "SCORES" in n),
                                 ["SCORES.DAT"])

    def test_a_lock_held_by_a_stuck_process_is_waited_for_then_saved_without(self):
        holder = subprocess.Popen(["flock", self.folder, "sleep", "60"])
        self.addCleanup(holder.wait)
        self.addCleanup(holder.kill)
        time.sleep(0.2)
        status, err = Game(self.folder, "A").end()
        self.assertEqual(status, 0)
        self.assertIn("locked", err)
        self.assertEqual(err.count("\n"), 1, err)
        with open(self.path("SCORES.DAT"), "rb") as f:
            self.assertIn("A", names_in(f.read()))

    def test_a_game_killed_right_after_the_name_entry_has_kept_the_result(self):
        # The keys end with the name's Enter: nothing after it saves.
        keys = game("A").script.text()
        keys = keys[:keys.index("# game 0: see the stone")]
        g = Game(self.folder, "A", stop="rename:1", script=keys).stopped()
        g.proc.kill()
        g.proc.communicate()
        with open(self.path("SCORES.DAT"), "rb") as f:
            self.assertEqual(names_in(f.read())[0], "A")

    def test_a_stop_signal_during_the_exit_save_ends_with_its_status_after_it(self):
        # Opens of the list: the load, two by the entry's save, then the exit's save.
        g = Game(self.folder, "A", stop="open:4").stopped()
        os.kill(g.proc.pid, signal.SIGTERM)
        self.assertEqual(g.go_on().end(), (143, ""))
        with open(self.path("SCORES.DAT"), "rb") as f:
            self.assertEqual(f.read(), game("A").scores_file)

    def test_a_players_copies_beside_the_list_survive_saves(self):
        copies = {"SCORES.DAT.backup": b"mine", "SCORES.DAT.261231": b"old one",
                  "SCORES.DAT.a1B2c3": b"copy"}
        for name, data in copies.items():
            with open(self.path(name), "wb") as f:
                f.write(data)
        self.assertEqual(Game(self.folder, "A").end(), (0, ""))
        for name, data in copies.items():
            with open(self.path(name), "rb") as f:
                self.assertEqual(f.read(), data, name)


class InjectedFaults(Folder):
    """Every call on the list fails once, in turn, while a game that ran before left a list:
    the list stays whole (the old one or the new one), and a failed save says so."""

    def test_no_failure_leaves_a_damaged_list(self):
        old = game("B").scores_file
        calls = {"open": 6, "read": 6, "write": 4, "fsync": 4, "close": 8, "rename": 2}
        for call, count in calls.items():
            for n in range(1, count + 1):
                with self.subTest(fail="%s:%d" % (call, n)):
                    with open(self.path("SCORES.DAT"), "wb") as f:
                        f.write(old)
                    g = Game(self.folder, "A", fail="%s:%d:5" % (call, n))
                    status, err = g.end()
                    with open(self.path("SCORES.DAT"), "rb") as f:
                        left = f.read()
                    self.assertEqual(status, 0, err)
                    kept = names_in(left)
                    self.assertEqual(len(left), 240)
                    self.assertTrue(left == old or "A" in kept, kept)
                    # Whatever failed, B's result is still there.
                    self.assertIn("B", kept)
                    if "A" not in kept:
                        self.assertIn(SAVE_FAILED, g.screen(), "a lost result not told")
                    self.assertEqual(sorted(n for n in os.listdir(self.folder)
                                            if "SCORES" in n), ["SCORES.DAT"])


def table():
    """Prints, for each order, which results the list kept."""
    print("| order | results | kept |")
    print("|---|---|---|")
    for what, order in ORDERS:
        folder = tempfile.mkdtemp(prefix="kh-order-")
        try:
            kept, ended = play(order, folder)
            names = [n for n in names_in(kept) if n in ended]
            print("| %s | %d | %s |" % (what, len(ended), ", ".join(sorted(names)) or "none"))
        finally:
            shutil.rmtree(folder, True)


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", required=True)
    parser.add_argument("--shim", required=True)
    parser.add_argument("--data", required=True)
    parser.add_argument("--table", action="store_true")
    ARGS, rest = parser.parse_known_args()
    if ARGS.table:
        table()
    else:
        unittest.main(argv=[sys.argv[0]] + rest)
