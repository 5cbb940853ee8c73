"""Random whole games, played by the model and by the program, compared.

    random_games.py --tool READ_SCREENS [--games N] [--seed S] [--keep DIR]
                    [--catalogues BUILD/generators/catalogue --lang CODE]

A master seed (fixed unless --seed says otherwise) gives every game its seed, its starting
score list and a random player: numbers typed at every prompt (digits past the bound,
Backspace, Enter on an empty field, letters), random recording presses, random answers to
every question and to the replay prompt, names with Finnish letters. The program plays each
game's key script headless once, writing the screen at every key read (read_screens). At
every read the two must agree, each key of an entry, each tick that takes a recording key
and each wait after the sale included; only the read of the key that skips the title
animation is not judged, and the figure's columns and frames are not. The exit status, the
number of reads and SCORES.DAT must agree too.

Prints "N games, M differ"; with --keep, the folder of each game that differs is kept there
(its keys.txt, screens.bin and differences.txt). --jobs says how many games run at once.
"""

import argparse
import concurrent.futures
import os
import random
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True

import model  # noqa: E402
import pictures  # noqa: E402
import screens  # noqa: E402
import texts  # noqa: E402
from model import BACKSPACE, ENTER, YES  # noqa: E402
from texts import T  # noqa: E402

MASTER_SEED = 20261222
MAX_GAMES = 3
FINNISH = [132, 148, 134, 142, 153, 143]  # ä ö å Ä Ö Å


class RandomPlayer(model.Player):
    """A player of one of three kinds, drawn per run: a careful one who keeps the fans and
    plays whole seasons, a careless one who loses them, and a spendthrift who pours every
    cent into cola and records nothing until the money runs out. Every kind types noise."""

    def __init__(self, rng):
        self.rng = rng
        self.games = 0
        self.kind = rng.choice(["careful", "careful", "careless", "spendthrift"])

    def noisy(self, value):
        """Keys that enter value, with slips taken back and keys the entry ignores."""
        keys = []
        for c in str(value):
            if self.rng.random() < 0.15:
                keys += [ord(self.rng.choice("123456789")), BACKSPACE]
            if self.rng.random() < 0.05:
                keys.append(self.rng.choice([ord("x"), 27, ord(" ")]))
            keys.append(ord(c))
        if self.rng.random() < 0.1:
            keys.append(ord("9"))  # past the bound, mostly: refused
        return keys + [ENTER]

    def typed(self):
        """Keys for a number entry: anything but Enter, then Enter (maybe on an empty field)."""
        pool = [ord(c) for c in "0123456789"] * 3 + [BACKSPACE, BACKSPACE, ord("x"), 27]
        return [self.rng.choice(pool) for _ in range(self.rng.randint(0, 6))] + [ENTER]

    def amount(self, bound, fair):
        r = self.rng.random()
        if r < (0.05 if self.kind == "careful" else 0.15):
            return self.typed()
        if r < 0.35:
            return self.noisy(min(bound, fair))
        return min(bound, fair)

    def startup_keys(self):
        answer = lambda: self.rng.choice([YES, ord("n"), ord("Y"), ord(" ")])
        return [answer(), answer(), ord(" "), ord(" "), ord("z")]

    def buy(self, s, price, bound):
        if self.kind == "spendthrift":
            return self.amount(bound, 0)
        if self.kind == "careless":
            return self.amount(bound, self.rng.randint(0, bound))
        need = max(0, 2 * s.jarniksia - s.kasseja) if price < 30 else 0
        spare = max(0, (s.rahaa - 20 * (s.jarniksia + 2)) // price)
        return self.amount(bound, min(need, spare))

    def cola(self, s, bound):
        if self.kind == "spendthrift":
            return self.amount(bound, bound)
        if self.kind == "careless":
            return self.amount(bound, self.rng.randint(0, 20))
        return self.amount(bound, self.rng.randint(14, 20) if s.tyytyv < 120 else 12)

    def sell(self, s, price, bound):
        if self.kind != "careful" or self.rng.random() < 0.3:
            return self.amount(bound, self.rng.randint(0, bound))
        return self.amount(bound, bound if price >= 30 or s.vuoro >= 20 else bound // 3)

    def recording(self, s):
        if self.kind == "spendthrift":
            return ()
        if self.kind == "careful" and self.rng.random() < 0.95:
            first = 10 + self.rng.randint(-1, 1)
            ticks = [first, 70 + self.rng.randint(-1, 1)]
            if self.rng.random() < 0.1:
                ticks.append(self.rng.randint(72, model.TICKS))  # a late third press
            return tuple(ticks)
        count = self.rng.choice([0, 1, 2, 2, 2, 3])
        return tuple(sorted(self.rng.sample(range(1, model.TICKS + 1), count)))

    def keys_on_the_tick(self, s):
        return self.rng.random() < 0.3

    def give_up(self, s):
        return self.rng.choice([YES, YES, ord("n"), ord("Y")])

    def chart(self, s):
        return self.rng.random() < 0.15

    def name(self, game):
        pool = [ord(c) for c in "abcdefghijklmnopqrstuvwxyzABCXYZ 0123456789-!"] + FINNISH * 3
        keys = [self.rng.choice(pool + [BACKSPACE]) for _ in range(self.rng.randint(0, 24))]
        return keys + [ENTER]

    def replay(self, game):
        self.games += 1
        if self.games < MAX_GAMES and self.rng.random() < 0.3:
            return YES
        return self.rng.choice([ord("n"), ord("Y")])


def random_table(rng):
    if rng.random() < 0.5:
        return None
    rows = []
    for k in range(10):
        name = bytes(rng.choice(list(range(65, 91)) + FINNISH) for _ in range(rng.randint(0, 19)))
        money = rng.randint(-50, 400)
        rows.append(name.ljust(20, b"\0") + money.to_bytes(4, "little", signed=True))
    return b"".join(rows)


def expected_screens(m):
    """{read index: (what, grid)} for the reads the model draws the screen of: every read
    but those of the recording itself and of the sale prompt of an episode without one."""
    marks = m.script.marks
    out = {}

    def at(label, what, grid):
        if label in marks:
            out[marks[label]] = (what, grid)

    def typing(label, what, bound, row, prompt):
        """The reads after each key of a number entry but its Enter: the prompt with what
        the entry shows so far."""
        if label not in marks:
            return
        start = marks[label]
        keys = [code for _, code, _ in m.script.keys[start:]]
        _, used, _ = model.number_entry(keys, 0, bound)
        base = prompt()
        base.forget(screens.FIGURE_COLUMN, 1, screens.COLUMNS, 50)
        for i, shown in enumerate([""] + model.number_echo(keys[:used], 0, bound)):
            grid = with_row(base, row, f"(0-{bound})==>{shown}▄")
            out[start + i] = (f"{what}, key {i} of the entry", grid)

    offers = m.player_offers
    at("instructions", "the instructions offer", screens.startup_offers(0))
    at("story", "the story offer", screens.startup_offers(1))
    if offers[1] == YES:
        at("after the story", "the wait after the story", screens.startup_offers(2))
    grid = screens.score_screen(m.table_at_start, m.startup_noise)
    unshown(grid, m.table_at_start, 0)
    at("startup scores", "the score screen at start-up", grid)
    for game in m.games:
        g = game.index
        for e in game.episodes:
            k = e.vuoro
            where = f"game {g} episode {k}"
            grid = screens.buy_prompt(e)
            grid.forget(screens.FIGURE_COLUMN, 1, screens.COLUMNS, 50)
            at(("buy", g, k), f"{where}: the purchase", grid)
            typing(("buy", g, k), f"{where}: the purchase", e.buy_bound, 13,
                   lambda e=e: screens.buy_prompt(e))
            typing(("cola", g, k), f"{where}: the cola", e.cola_bound, 15,
                   lambda e=e: cola_prompt(e))
            figure = g == 0 and k == 0
            at(("before key", g, k), f"{where}: the end before the broadcast",
               screens.before_broadcast_end(e, figure))
            if e.recorded:
                # The ready prompt, then each key of the recording at the tick that takes it.
                at(("ready", g, k), f"{where}: ready to record", screens.recording(e.ticks, 1))
                start = marks[("ready", g, k)] + 1
                for i, tick in enumerate(e.ticks):
                    out[start + i] = (f"{where}: the recording at tick {tick}",
                                      screens.recording(e.ticks, tick))
                grid = screens.sell_prompt(e)
                grid.forget(screens.FIGURE_COLUMN, 1, screens.COLUMNS, 50)
                at(("sell", g, k), f"{where}: the sale", grid)
                typing(("sell", g, k), f"{where}: the sale", e.sell_bound, 18,
                       lambda e=e: screens.sell_prompt(e))
                after = lambda pieces, e=e: after_the_sale(e, pieces)
            else:
                # No fans, no recording: the sale prints on below the phase before it.
                grid, row = unrecorded_sale(e)
                at(("sell", g, k), f"{where}: the sale without a recording", grid)
                typing(("sell", g, k), f"{where}: the sale without a recording", e.sell_bound,
                       row, lambda e=e: unrecorded_sale(e)[0])
                after = lambda pieces, e=e: unrecorded_sale(e, pieces)[0]
            # Each wait after the sale, with what the phase printed so far.
            pieces = []
            for happened, label, text in ((e.taxi, "taxi", T["taxi"] + "\n\r"),
                                          (e.inflation, "inflation", T["inflation"] + "\n\r"),
                                          (e.give_up_offered, "give up", T["give up"])):
                if happened:
                    pieces.append(text)
                    at((label, g, k), f"{where}: the {label} wait", after(pieces))
            if e.no_fans:
                pieces += [T["game over"] + "\n\r", T["no fans"] + "\n\r"]
            pieces.append(T["chart offer"])
            at(("chart offer", g, k), f"{where}: the chart offer", after(pieces))
            if e.chart:
                at(("chart", g, k), f"{where}: the chart", screens.chart(*e.chart_prices))
        lines = screens.end_lines(game)
        grid = end_screen(lines, b"" if game.qualified else None)
        at(("end", g), f"game {g}: the end", grid)
        if game.qualified:
            start = marks[("end", g)]
            keys = [code for _, code, _ in m.script.keys[start:marks[("stone text", g)]]]
            for i, name in enumerate(model.name_echo(keys), 1):
                out[start + i] = (f"game {g}: key {i} of the name", end_screen(lines, name))
            at(("stone text", g), f"game {g}: the stone's text", screens.stone_text())
            at(("stone", g), f"game {g}: the stone", screens.stone(game.stone))
        grid = screens.replay_prompt(game.names_after, game.noise)
        unshown(grid, game.names_after, 2)
        at(("replay", g), f"game {g}: the replay prompt", grid)
    return out


def with_row(base, row, text):
    """base with one row holding text left of the figure, and blanks after it."""
    one = screens.Grid(1)
    one.blank(1, 1, screens.FIGURE_COLUMN - 1, 1)
    one.text(1, 1, text, 15)
    grid = screens.Grid(0)
    grid.rows = base.rows
    grid.cells = list(base.cells)
    grid.cells[row - 1] = one.cells[0]
    return grid


def after_the_sale(e, pieces):
    """The end of a sale after a recording, with these texts printed on below the entry."""
    grid = screens.sell_prompt(e)
    grid.line(18, f"(0-{e.sell_bound})==>{e.sell_shown}", 15)
    grid.forget(screens.FIGURE_COLUMN, 1, screens.COLUMNS, 18)
    grid.blank(1, 19, screens.COLUMNS, 50)
    cursor = screens.Cursor(grid, 1, 19, screens.COLUMNS, 50)
    for text in pieces:
        cursor.write(model.cp437(text))
    return grid


def unrecorded_sale(e, pieces=None):
    """The sale of an episode without a recording, printed on below the end of the phase
    before the broadcast; pieces: what follows the finished entry, or None while it waits.
    Returns the grid and the entry's row."""
    grid = screens.before_broadcast_end(e, False)
    grid.forget(screens.FIGURE_COLUMN, 1, screens.COLUMNS, 50)
    losses = sum(1 for happened in (e.market_loss, e.kiosk_loss, e.shortage) if happened)
    cursor = screens.Cursor(grid, 1, 1, screens.COLUMNS, 50)
    if losses or not e.fan_message:
        cursor.goto(1, 16 + 2 * losses)
    else:
        cursor.goto(1 + len(T["fans"][e.fan_message]), 16)
    p = e.after
    values = {k: getattr(p, k) for k in ("episode", "jarniksia", "tyytyv", "kasseja",
                                         "kasetteja", "rahaa")}
    lines = [line.format(**values) for line in T["panel"]]
    cursor.write(model.cp437("\n\r" + "\n\r".join(lines) + "\n\r\n\r"), 9)
    cursor.write(model.cp437(T["after"] + "\n\r"), 4)
    cursor.write(model.cp437(T["sell"].format(e.sell_price) + "\n\r"), 15)
    row = cursor.y
    if pieces is None:
        cursor.write(model.cp437(f"(0-{e.sell_bound})==>▄"))
    else:
        cursor.write(model.cp437(f"(0-{e.sell_bound})==>{e.sell_shown}\n\r"))
        for text in pieces:
            cursor.write(model.cp437(text))
    return grid, row


def cola_prompt(e):
    grid = screens.buy_prompt(e)
    grid.line(13, f"(0-{e.buy_bound})==>{e.buy_shown}", 15)
    grid.line(14, T["cola"], 15)
    return grid


def end_screen(lines, name):
    """The end of the game; name: what the name entry shows, or None when the list is not
    reached."""
    grid = screens.Grid(50)
    for i, line in enumerate(lines):
        grid.text(1, 1 + i, line, 15)
    row = len(lines) + 1
    if name is not None:
        grid.text(1, row, T["top score"], 15)
        grid.text(1, row + 1, T["name"], 15)
        grid.text(1, row + 2, "==>", 15)
        for i, b in enumerate(name + "▄".encode("cp437")):
            grid.put(4 + i, row + 2, b, 15)
        row += 3
    grid.blank(1, row, 80, 50)
    return grid


def unshown(grid, table, moved_up):
    """A name without a zero byte in its field is shown as the port chooses."""
    for i in range(10):
        if 0 not in table.names[i]:
            row = 16 + 2 * i - moved_up
            grid.forget(29, row, 56, row)


def agrees(grid, cells):
    """The quick form of screens.differences(grid, cells) == [], as one masked compare."""
    if len(cells) != grid.rows * 160:
        return False
    want = bytearray(len(cells))
    mask = bytearray(len(cells))
    i = 0
    for row in grid.cells:
        for cell in row:
            if cell is not None:
                want[i] = cell[0]
                mask[i] = 255
                if cell[1] is not None:
                    want[i + 1] = cell[1]
                    mask[i + 1] = 255
            i += 2
    got = int.from_bytes(cells, "little")
    return (got ^ int.from_bytes(want, "little")) & int.from_bytes(mask, "little") == 0


def read_screens(data):
    reads = []
    i = 0
    while i < len(data):
        rows = data[i]
        reads.append(data[i + 1 : i + 1 + rows * 160])
        i += 1 + rows * 160
    return reads


def play_one(tool, number, seed, table, rng, lang="fi"):
    """Returns (game folder, list of differences)."""
    player = RandomPlayer(rng)
    m = model.Run(seed, player, scores_file=table, max_games=MAX_GAMES + 1)
    m.player_offers = m_offers(m)
    d = tempfile.mkdtemp(prefix=f"kh-random-{number}-")
    pictures.write_game_folder(d, m.script.text(), table)
    proc = subprocess.run([tool, "keys.txt", "screens.bin", lang], cwd=d, capture_output=True,
                          timeout=120)
    found = []
    if proc.returncode != 0:
        found.append(f"status {proc.returncode}: {proc.stderr.decode(errors='replace')}")
    with open(os.path.join(d, "screens.bin"), "rb") as f:
        reads = read_screens(f.read())
    if len(reads) != len(m.script.keys):
        found.append(f"{len(reads)} key reads, the model reads {len(m.script.keys)} keys")
    expected = expected_screens(m)
    for index, (what, grid) in sorted(expected.items()):
        if index >= len(reads) or agrees(grid, reads[index]):
            continue
        diffs = screens.differences(grid, reads[index], limit=4)
        if diffs:
            found.append(f"read {index} ({what}): " + "; ".join(diffs))
    saved = None
    if os.path.exists(os.path.join(d, "SCORES.DAT")):
        with open(os.path.join(d, "SCORES.DAT"), "rb") as f:
            saved = f.read()
    if saved != m.scores_file:
        found.append("SCORES.DAT differs")
    if found:
        with open(os.path.join(d, "differences.txt"), "w", encoding="utf-8") as f:
            f.write(f"seed {seed}\n" + "\n".join(found) + "\n")
    return d, found, (len(expected), len(reads))


def m_offers(m):
    """The answers the player gave at start-up, read back from the script."""
    codes = [code for _, code, _ in m.script.keys]
    return codes[:2]


def play_job(job):
    tool, keep, lang, number, seed, table, rng_seed = job
    texts.use(lang)
    folder, found, moments = play_one(tool, number, seed, table, random.Random(rng_seed), lang)
    if found and keep:
        os.makedirs(keep, exist_ok=True)
        shutil.move(folder, os.path.join(keep, os.path.basename(folder)))
    else:
        shutil.rmtree(folder, ignore_errors=True)
    return number, seed, found, moments


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--tool", required=True)
    parser.add_argument("--games", type=int, default=200)
    parser.add_argument("--seed", type=int, default=MASTER_SEED)
    parser.add_argument("--keep")
    parser.add_argument("--jobs", type=int, default=os.cpu_count())
    parser.add_argument("--lang", default="fi")
    parser.add_argument("--catalogues", help="the build's console folder, with CODE.mo")
    args = parser.parse_args()
    if args.catalogues:
        texts.find_catalogues(args.catalogues)
    texts.use(args.lang)  # an unknown language stops here, before any game
    master = random.Random(args.seed)
    tool = os.path.abspath(args.tool)
    keep = os.path.abspath(args.keep) if args.keep else None
    jobs = []
    # Drawn in order, so that a game is the same whatever --games and --jobs say.
    for number in range(args.games):
        seed = master.randrange(1 << 32)
        table = random_table(master)
        jobs.append((tool, keep, args.lang, number, seed, table, master.randrange(1 << 32)))
    differ = judged = reads = 0
    with concurrent.futures.ProcessPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        for number, seed, found, moments in pool.map(play_job, jobs, chunksize=4):
            judged += moments[0]
            reads += moments[1]
            if found:
                differ += 1
                print(f"game {number} (seed {seed}) differs: {found[0]}", flush=True)
    print(f"{args.games} games, {differ} differ ({judged} of {reads} key reads judged)")
    if args.games and not judged:
        print("no screen was judged", file=sys.stderr)
        return 1
    return 1 if differ else 0


if __name__ == "__main__":
    sys.exit(main())
