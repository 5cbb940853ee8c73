"""Games played by hand in a real terminal (a tmux pane, keys sent with send-keys) while the
game records them; each recording must replay headless with every check holding and leave
the SCORES.DAT the terminal left.

    live_play.py check GAME DATA_DIR     a short game and a game cut by SIGTERM, in CI
    live_play.py replay GAME DATA_DIR    a terminal recording played back in the terminal
    live_play.py make GAME DATA_DIR OUT [GAME_NAME...]
                                         plays the committed games and writes them to OUT

GAME is the program; DATA_DIR holds the build's picture files.
"""

import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "terminal"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "support"))
sys.dont_write_bytecode = True

import terminal_e2e as e2e  # noqa: E402
from skipping import skip_unless_found  # noqa: E402
from tmuxpane import Pane  # noqa: E402

OUT_OF_KEYS = 3


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def status_of(s, timeout=20.0):
    return s.status(timeout)


def fan_count(text):
    return e2e.status_value(text.split("\n"), "Jarniksia:")


def careless_episode(pane, episode, cola, sell_all=True, give_up="n"):
    """An episode of a player who buys nothing, pays `cola` and sells everything."""
    pane.wait_for(lambda t: f"jakso nro.{episode}/22" in t and "Montako kasettia ostat?" in t)
    e2e.enter_number(pane, 0)
    text = pane.wait_for("panostat kolaan?")
    e2e.enter_number(pane, min(cola, e2e.number_bound(text.split("\n"))))
    pane.type(" ")
    if "Oletko valmis?" in pane.wait_for(
            lambda t: "Oletko valmis?" in t or "Montako kasettia myyt?" in t):
        e2e.record(pane)
    text = pane.wait_for("Montako kasettia myyt?")
    e2e.enter_number(pane, e2e.number_bound(text.split("\n")) if sell_all else 0)
    return e2e.after_sale(pane, give_up, wait_key=" ")


def name_and_scores(pane, name):
    # The verdict comes after the spinner; a place on the list is offered at once after it.
    pane.wait_for(lambda t: "Olet " in t or "Prrrruuuiiitt" in t, timeout=15)
    time.sleep(0.3)
    if "Pääsit TOP-SCORE listalle!" in pane.text():
        pane.wait_for("==>▄")
        pane.type(name)
        pane.keys("Enter")
        time.sleep(0.3)
        pane.type(" ")  # the stone
        time.sleep(0.3)
        pane.type(" ")
    else:
        pane.type(" ")
    pane.wait_for("Uusiopeli!(n/y)???")


def season(pane, name):
    for episode in range(1, 23):
        e2e.play_episode(pane, episode)
    name_and_scores(pane, name)


def game_season(pane):
    e2e.start_game(pane)
    season(pane, "Väinö Åström")
    pane.type("n")


def game_two_in_a_row(pane):
    e2e.start_game(pane)
    season(pane, "Ensimmäinen")
    pane.type("y")
    season(pane, "Toinen Öhkö")
    pane.type("n")


def game_gives_up(pane):
    """Pours everything into cola and records nothing, so that a tape sells for a cent and the
    money runs out; declines the first offer to give up with "Y" and takes the next."""
    e2e.start_game(pane)
    offers = 0
    for episode in range(1, 23):
        text = pane.wait_for(lambda t: f"jakso nro.{episode}/22" in t and "ostat?" in t)
        e2e.enter_number(pane, 0)
        text = pane.wait_for("panostat kolaan?")
        e2e.enter_number(pane, e2e.number_bound(text.split("\n")))
        pane.type(" ")
        if "Oletko valmis?" in pane.wait_for(
                lambda t: "Oletko valmis?" in t or "Montako kasettia myyt?" in t):
            pane.wait_for("Oletko valmis?")
            pane.type(" ")  # no presses: the tapes sell for nothing
            pane.wait_for("Syntyneiden kasettien laatu:")
        text = pane.wait_for("Montako kasettia myyt?")
        e2e.enter_number(pane, e2e.number_bound(text.split("\n")))
        text = pane.wait_for(lambda t: "käppyrät" in t or "Haluutko luovuttaa" in t)
        if "Haluutko luovuttaa" in text and "käppyrät" not in text:
            offers += 1
            pane.type("Y" if offers == 1 else "y")
            text = pane.wait_for("käppyrät")  # on the same line as the question, wrapped
        pane.type("n")
        if offers >= 2:
            break
    check(offers == 2, "the money never ran out")
    name_and_scores(pane, "")
    pane.type("n")


def lose_every_fan(pane):
    """Careless episodes from the first purchase prompt until the fans leave, then no name."""
    for episode in range(1, 23):
        if careless_episode(pane, episode, 0):
            break
    else:
        raise Failure("the fans never left")
    name_and_scores(pane, "")
    pane.type("n")


def game_loses_every_fan(pane):
    e2e.start_game(pane)
    lose_every_fan(pane)


def game_waits_out_the_intro(pane):
    """Watches the intro to its last line and lets the landscape run on without pause, where
    the game tests for a key without letting time pass, then loses every fan."""
    e2e.leave_the_scores(pane)
    pane.wait_for("Odottelen nappija.", timeout=90)
    time.sleep(4)  # past the 50 frames that slow down: the rest run without pause
    pane.type("x")
    pane.wait_for("Montako kasettia ostat?")
    lose_every_fan(pane)


GAMES = {
    "season": (game_season, 11),
    "two-games": (game_two_in_a_row, 12),
    "give-up": (game_gives_up, 13),
    "no-fans": (game_loses_every_fan, 14),
    "intro-spin": (game_waits_out_the_intro, 15),
}


def play(game, data, what, recording):
    """Plays `what` in a pane, recording to `recording`; returns the scratch directory."""
    s = e2e.Scratch(game, data)
    play_game, seed = GAMES[what]
    with Pane(s.command("--seed", str(seed), "--record", recording), cwd=s.dir) as pane:
        play_game(pane)
        check(status_of(s) == 0, f"{what}: the game did not end normally")
    return s


def verify(game, data, recording, scores):
    """Replays a recording headless in a directory of its own beside a SCORES.DAT of `scores`,
    which it must leave alone, saving its result into a list named for it; returns (status,
    stderr, that list)."""
    d = tempfile.mkdtemp(prefix="kh-verify-")
    try:
        for name in ("GFX.PZX", "GFX2.PZX"):
            shutil.copy(os.path.join(data, name), d)
        if scores is not None:
            with open(os.path.join(d, "SCORES.DAT"), "wb") as f:
                f.write(scores)
        r = subprocess.run([game, "--headless", "--keys", recording, "--scores", "RESULT.DAT"],
                           cwd=d, capture_output=True, timeout=300)
        path = os.path.join(d, "RESULT.DAT")
        saved = open(path, "rb").read() if os.path.exists(path) else None
        if scores is not None:
            with open(os.path.join(d, "SCORES.DAT"), "rb") as f:
                check(f.read() == scores, "checking a recording changed the SCORES.DAT beside it")
        return r.returncode, r.stderr.decode("utf-8", "replace"), saved
    finally:
        shutil.rmtree(d, ignore_errors=True)


def checks_in(path):
    with open(path, encoding="utf-8") as f:
        return sum(1 for line in f if line.startswith("check "))


def scenario_check(game, data):
    # A whole short game: every check holds and the score list comes out the same.
    s = play(game, data, "no-fans", "game.rec")
    recording = s.path("game.rec")
    # A check at every read. A loaded machine may time a recording press so far off the mark
    # that the last fan leaves an episode early, so the count of reads is not fixed.
    with open(recording, encoding="utf-8") as f:
        keys = sum(1 for line in f if line.startswith("key "))
    checks = checks_in(recording)
    check(checks == keys and checks > 12, f"{checks} checks for {keys} keys in the recording")
    status, err, saved = verify(game, data, recording, b"\0" * 240)
    check((status, err) == (0, ""), f"the terminal's recording does not replay: {status} {err}")
    check(saved == s.read("SCORES.DAT", "rb"), "the replay left another SCORES.DAT")
    s.remove()

    # Cut short by SIGTERM in the middle of play: what was written replays up to there.
    s = e2e.Scratch(game, data)
    with Pane(s.command("--seed", "21", "--record", "cut.rec"), cwd=s.dir) as pane:
        e2e.start_game(pane)
        e2e.play_episode(pane, 1)
        pane.wait_for(lambda t: "jakso nro.2/22" in t and "ostat?" in t)
        pane.type("1")
        pane.wait_for("==>1▄")
        os.kill(e2e.game_pid(pane), signal.SIGTERM)
        check(status_of(s) == 143, "SIGTERM should end the game with 143")
    recording = s.path("cut.rec")
    text = open(recording, encoding="utf-8").read()
    check(text.endswith("\n") and text.rstrip("\n").split("\n")[-1] == "key 49",
          "the recording should end with the last key read:\n" + text[-200:])
    status, err, _ = verify(game, data, recording, None)
    check((status, err) == (OUT_OF_KEYS, ""), f"the cut recording: {status} {err}")
    s.remove()


def scenario_replay(game, data):
    """A recording made in the terminal, played back in the terminal: as fast as it goes it
    reaches the goodbye screen with every check holding, writing nothing; at its own pace
    the player's keys do not play, and q stops it."""
    s = play(game, data, "no-fans", "game.rec")
    recording = s.read("game.rec", "rb")
    os.remove(s.path("SCORES.DAT"))
    with Pane(s.command("--replay", "game.rec", "--speed", "0"), cwd=s.dir) as pane:
        check(status_of(s, 60) == 0, "the replay did not end normally:\n" + pane.text())
        pane.wait_for("Kiitoksija vaan kovasti kun pelasit Kasettihuma 2.0:aa!")
    check(not s.exists("SCORES.DAT"), "a replay wrote SCORES.DAT")
    check(s.read("game.rec", "rb") == recording, "a replay changed the recording")
    for name in ("status", "after.stty"):
        os.remove(s.path(name))

    with Pane(s.command("--replay", "game.rec"), cwd=s.dir) as pane:
        pane.wait_for("Montako kasettia ostat?", timeout=30)
        pane.type("5")  # not played: the recording buys nothing
        text = pane.wait_for("panostat kolaan?", timeout=30)
        check(re.search(r"\(0-\d+\)==>0\s", text), "a key of the player played:\n" + text)
        pane.type("q")
        check(status_of(s) == 0, "q should stop the replay with status 0")
    check(not s.exists("SCORES.DAT"), "a stopped replay wrote SCORES.DAT")
    for name in ("status", "after.stty"):
        os.remove(s.path(name))

    # A check changed by hand: the replay stops there, names the line, status 4.
    lines = recording.decode("utf-8").split("\n")
    at = [i for i, l in enumerate(lines) if l.startswith("check ")][10]
    lines[at] = lines[at][:-1] + ("0" if lines[at][-1] != "0" else "1")
    with open(s.path("bad.rec"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines))
    with Pane(s.command("--replay", "bad.rec", "--speed", "0"), cwd=s.dir) as pane:
        check(status_of(s, 60) == 4, "a drifted replay should end with status 4")
        pane.wait_for(f"bad.rec:{at + 1}: the replay drifted: the generator differs")
    s.settings_kept()
    s.remove()


def scenario_make(game, data, out, only=None):
    os.makedirs(out, exist_ok=True)
    for what in only or GAMES:
        s = play(game, data, what, "game.rec")
        shutil.copy(s.path("game.rec"), os.path.join(out, f"terminal-{what}.rec"))
        shutil.copy(s.path("SCORES.DAT"), os.path.join(out, f"terminal-{what}.scores"))
        print(f"{what}: {os.path.getsize(s.path('game.rec'))} bytes, "
              f"{checks_in(s.path('game.rec'))} checks")
        s.remove()


def main():
    args = sys.argv[1:]
    skip_unless_found("tmux")
    try:
        if args[:1] == ["check"] and len(args) == 3:
            scenario_check(os.path.abspath(args[1]), os.path.abspath(args[2]))
        elif args[:1] == ["replay"] and len(args) == 3:
            scenario_replay(os.path.abspath(args[1]), os.path.abspath(args[2]))
        elif args[:1] == ["make"] and len(args) >= 4:
            scenario_make(os.path.abspath(args[1]), os.path.abspath(args[2]),
                          os.path.abspath(args[3]), args[4:])
        else:
            print(__doc__, file=sys.stderr)
            return 2
    except (Failure, e2e.Failure, AssertionError) as e:
        print(f"FAIL: {e}", file=sys.stderr)
        return 1
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
