#!/usr/bin/env python3
"""The window on a real X server (run under xvfb-run), driven from outside as a player and
another X client would:

    window_x11.py replay-stop GAME DATA_DIR     the title says replay, its speed and a pause;
                                                 one q ends a replay and the window
    window_x11.py outside-destroy GAME DATA_DIR  a window another client destroys ends the
                                                 game as a close does (scores kept, status 0)

Each must end within a second, with its status."""
import os
import shutil
import subprocess
import sys
import tempfile
import time

RECORDED = "seed 5\nkey n\nkey n\nwait 500\nkey x\nwait 2000\nkey x\nwait 4000\nstop\n"


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def xdotool(*args):
    return subprocess.run(["xdotool", *args], capture_output=True, text=True).stdout.strip()


def window_of(process, timeout=20):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        found = xdotool("search", "--pid", str(process.pid), "--name", "Kasettihuma")
        if found:
            return found.split()[0]
        check(process.poll() is None, f"the game ended ({process.returncode}) before its window")
        time.sleep(0.1)
    raise Failure("no window appeared")


def keys(window, *names):
    xdotool("windowfocus", "--sync", window)
    for name in names:
        xdotool("key", name)
        time.sleep(0.3)


def ends_within_a_second(process, what):
    try:
        return process.wait(1.0)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()
        raise Failure(f"{what}: the game still ran a second later")


def scenario_replay_stop(game, data, scratch):
    with open(os.path.join(scratch, "keys"), "w") as f:
        f.write(RECORDED)
    recording = os.path.join(scratch, "game.rec")
    made = subprocess.run([game, "--headless", "--keys", os.path.join(scratch, "keys"),
                           "--record", recording, "--data-dir", data, "--scores",
                           os.path.join(scratch, "S.DAT")], capture_output=True)
    check(os.path.exists(recording), f"no recording made: {made.stderr!r}")
    process = subprocess.Popen([game, "--window", "--replay", recording, "--data-dir", data],
                               stderr=subprocess.PIPE)
    window = window_of(process)
    time.sleep(1.5)
    check(process.poll() is None, "the replay ended before q")
    name = xdotool("getwindowname", window)
    check("replay, speed 1" in name and "paused" not in name, f"the replay's title: {name!r}")
    keys(window, "space")
    name = xdotool("getwindowname", window)
    check("replay, speed 1, paused" in name, f"the paused replay's title: {name!r}")
    keys(window, "plus")
    name = xdotool("getwindowname", window)
    check("replay, speed 2, paused" in name, f"the title after +: {name!r}")
    keys(window, "q")
    status = ends_within_a_second(process, "q in a replay")
    check(status == 0, f"q in a replay: status {status}")


def scenario_outside_destroy(game, data, scratch):
    scores = os.path.join(scratch, "S.DAT")
    process = subprocess.Popen([game, "--window", "--seed", "5", "--data-dir", data,
                                "--scores", scores], stderr=subprocess.PIPE)
    window = window_of(process)
    time.sleep(0.5)
    keys(window, "n", "n")
    time.sleep(1)
    keys(window, "x", "x")
    time.sleep(1)
    check(process.poll() is None, "the game ended before its window was destroyed")
    subprocess.run(["xdotool", "windowclose", window], check=True)
    status = ends_within_a_second(process, "a window destroyed from outside")
    check(status == 0, f"a window destroyed from outside: status {status}")
    check(os.path.exists(scores) and os.path.getsize(scores) == 240,
          "a window destroyed from outside: the score list was not kept")


SCENARIOS = {"replay-stop": scenario_replay_stop, "outside-destroy": scenario_outside_destroy}


def main():
    name, game, data = sys.argv[1:4]
    scratch = tempfile.mkdtemp(prefix="kh-window-")
    try:
        SCENARIOS[name](os.path.abspath(game), os.path.abspath(data), scratch)
    except Failure as e:
        print(f"FAILED: {e}")
        return 1
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    print("passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
