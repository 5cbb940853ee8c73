"""The keys of a whole game for the browser tests, as JSON: a game that enters the score
list under a name typed with ä, ö and a Backspace, then leaves. Each step is a key code with
the virtual ms it waits after the previous key was read, or, for a recording key, the tick
of the recording it is taken at; the keys of the name are marked. Also prints the same game as a headless key script."""

import json
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "golden"))

import model  # noqa: E402
import players  # noqa: E402
from model import BACKSPACE, ENTER  # noqa: E402

TICK = re.compile(r"recording key for tick (\d+)")


class Browser(players.Trader):
    """Records every episode well; the cola of the third episode is typed "05", Backspace,
    "20"."""

    def recording(self, s):
        return (10, 70)

    def chart(self, s):
        return False

    def name(self, game):
        # "Pöhkö Jäärä", with a slip taken back.
        return ([ord("P"), 148, ord("h"), ord("k"), 148, ord("x"), BACKSPACE, ord(" "),
                 ord("J"), 132, 132, ord("r"), 132, ENTER])


def main():
    seed = int(sys.argv[1])
    run = model.Run(seed, Browser())
    if not run.games[0].qualified:
        sys.exit(f"seed {seed}: the game does not enter the list")
    steps = []
    naming = False
    for wait, code, note in run.script.keys:
        tick = TICK.match(note)
        if note:
            naming = note.endswith(": name")
        step = {"code": code, "tick": int(tick.group(1))} if tick else {"code": code, "wait": wait}
        if naming:
            step["name"] = True
        steps.append(step)
    json.dump({"steps": steps, "script": run.script.text(), "money": run.games[0].money},
              sys.stdout)


if __name__ == "__main__":
    main()
