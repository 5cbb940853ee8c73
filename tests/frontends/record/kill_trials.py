"""Recorded games killed with SIGKILL at random moments: every recording left behind must
verify up to where it ends, and the next run must leave no temporary behind.

    kill_trials.py --binary PATH [--trials N] [--seed S]

Each trial plays one of the golden model's games headless with --record in a fresh folder,
kills it after a random time within a whole run's length, verifies what the recording holds,
and records once more into the same folder. Prints the figures; exits 1 if any trial failed.
"""

import argparse
import os
import random
import re
import signal
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "golden"))
sys.dont_write_bytecode = True

import model  # noqa: E402
import pictures  # noqa: E402
import players  # noqa: E402

OUT_OF_KEYS = 3
CUT = re.compile(r"^kasettihuma: game\.rec: ends at line [0-9]+, cut (mid-line|before the key "
                 r"of its read); played up to the read before, [0-9]+ checks held\n$")
FOLDER = {"GFX.PZX", "GFX2.PZX", "keys.txt", "SCORES.DAT", "game.rec"}


def run(binary, folder, *args):
    proc = subprocess.run([binary, *args], cwd=folder, capture_output=True, timeout=300)
    return proc.returncode, proc.stderr.decode("utf-8", "replace")


def prepare(folder, keys):
    """The test pictures and the game's keys."""
    for name, data in (("GFX.PZX", pictures.main_picture()), ("GFX2.PZX", pictures.stone_picture())):
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)
    with open(os.path.join(folder, "keys.txt"), "w", encoding="utf-8") as f:
        f.write(keys)


def trial(binary, folder, after):
    """One kill; returns (what happened, failure or None)."""
    proc = subprocess.Popen([binary, "--headless", "--keys", "keys.txt", "--record", "game.rec"],
                            cwd=folder, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(after)
    proc.send_signal(signal.SIGKILL)
    status = proc.wait()
    left = set(os.listdir(folder)) - FOLDER
    path = os.path.join(folder, "game.rec")
    if status != -signal.SIGKILL:
        outcome = "ended before the kill"
    elif not os.path.exists(path):
        outcome = "killed before the recording was made"
    else:
        outcome = "killed during the game"
    failure = None
    cut = False
    if os.path.exists(path):
        status, err = run(binary, folder, "--headless", "--keys", "game.rec")
        cut = bool(CUT.match(err))
        if status not in (0, OUT_OF_KEYS) or (err and not cut):
            failure = "status %d: %s" % (status, err.strip())
    # The next run replaces the recording and removes what a killed one left.
    status, err = run(binary, folder, "--headless", "--keys", "keys.txt", "--record", "game.rec")
    after_next = set(os.listdir(folder)) - FOLDER
    if after_next and not failure:
        failure = "left after the next run: %s" % sorted(after_next)
    return outcome, cut, left, failure


def terminal_trials(binary, trials, rng):
    """Games played in a tmux pane with keys at a player's pace, killed at random."""
    sys.path.insert(0, os.path.join(HERE, "..", "terminal"))
    from tmuxpane import Pane  # noqa: E402
    keys = ["n", "Space", "0", "1", "Enter", "Enter", "Space", "x"]
    counts = {}
    failures = []
    for n in range(trials):
        with tempfile.TemporaryDirectory(prefix="kh-kill-") as folder:
            prepare(folder, "")
            with Pane("exec %s --record game.rec --seed %d" % (binary, n), cwd=folder) as pane:
                pid = pane.pane_pid()
                end = time.monotonic() + rng.uniform(0.1, 8)
                while time.monotonic() < end:
                    pane.keys(rng.choice(keys))
                    time.sleep(rng.uniform(0.02, 0.3))
                try:
                    os.kill(pid, signal.SIGKILL)
                except ProcessLookupError:
                    counts["ended before the kill"] = counts.get("ended before the kill", 0) + 1
                pane.wait_dead()
            with open(os.path.join(folder, "game.rec"), encoding="utf-8") as f:
                recorded = f.read()
            counts["keys recorded in all"] = (counts.get("keys recorded in all", 0) +
                                              recorded.count("\nkey "))
            status, err = run(binary, folder, "--headless", "--keys", "game.rec")
            cut = bool(CUT.match(err))
            outcome = "verified" if status in (0, OUT_OF_KEYS) and (not err or cut) else "failed"
            if outcome == "failed":
                failures.append("terminal trial %d: status %d: %s" % (n, status, err.strip()))
            counts[outcome] = counts.get(outcome, 0) + 1
            counts["cut inside an item"] = counts.get("cut inside an item", 0) + cut
            run(binary, folder, "--headless", "--keys", "keys.txt", "--record", "game.rec")
            if set(os.listdir(folder)) - FOLDER:
                failures.append("terminal trial %d: left %s" % (n, set(os.listdir(folder)) - FOLDER))
    print("terminal kill trials: %d" % trials)
    for outcome, count in sorted(counts.items()):
        print("  %-40s %d" % (outcome, count))
    for f in failures:
        print("    " + f)
    return failures


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", required=True)
    parser.add_argument("--trials", type=int, default=300)
    parser.add_argument("--terminal", type=int, default=0,
                        help="also this many games played in a tmux pane and killed")
    parser.add_argument("--seed", type=int, default=None)
    args = parser.parse_args()
    binary = os.path.abspath(args.binary)
    seed = args.seed if args.seed is not None else random.randrange(1 << 30)
    rng = random.Random(seed)
    if args.terminal and terminal_trials(binary, args.terminal, rng):
        return 1
    games = [model.Run(6358, players.Trader()).script.text(),
             model.Run(2024, players.TwoGames()).script.text(),
             model.Run(1357, players.GivesUp()).script.text()]

    # How long each whole run takes here, so that the kills fall all over it.
    whole = []
    for keys in games:
        with tempfile.TemporaryDirectory(prefix="kh-kill-") as folder:
            prepare(folder, keys)
            start = time.monotonic()
            run(binary, folder, "--headless", "--keys", "keys.txt", "--record", "game.rec")
            whole.append(time.monotonic() - start)

    counts = {}
    cuts = left_recording = left_scores = 0
    failures = []
    for n in range(args.trials):
        game = n % len(games)
        with tempfile.TemporaryDirectory(prefix="kh-kill-") as folder:
            prepare(folder, games[game])
            outcome, cut, stray, failure = trial(binary, folder, rng.uniform(0, whole[game]))
        counts[outcome] = counts.get(outcome, 0) + 1
        cuts += cut
        left_recording += any(n.startswith(".game.rec.") for n in stray)
        left_scores += any(n.startswith(".SCORES.DAT.") for n in stray)
        if failure:
            failures.append("trial %d (%s): %s" % (n, outcome, failure))

    print("kill trials: %d (seed %d), whole runs of %s ms" %
          (args.trials, seed, ", ".join("%.0f" % (w * 1000) for w in whole)))
    for outcome, count in sorted(counts.items()):
        print("  %-40s %d" % (outcome, count))
    print("  %-40s %d" % ("recordings cut inside an item", cuts))
    print("  %-40s %d" % ("left the recording's temporary", left_recording))
    print("  %-40s %d" % ("left the score list's temporary", left_scores))
    print("  %-40s %d" % ("failed", len(failures)))
    for f in failures:
        print("    " + f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
