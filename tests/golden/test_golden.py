"""Whole games played headless against the reference model of the rules.

    python3 test_golden.py --binary PATH [--catalogues BUILD/generators/catalogue] [--lang CODE]
                           [unittest options, e.g. FullGame]
    python3 test_golden.py --print-script FullGame      (the scenario's key script)

Every run gets a fresh directory with the test pictures and nothing else (no text files), and
what the program shows and writes is compared with what the model says the rules give.
"""

import math
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True  # keep the source tree clean

import model  # noqa: E402
import pictures  # noqa: E402
import players  # noqa: E402
import screens  # noqa: E402
import texts  # noqa: E402
from texts import T  # noqa: E402

BINARY = None
OUT_OF_KEYS = 3


class Result:
    def __init__(self, status, cells, stderr, scores):
        self.status = status
        self.cells = cells
        self.stderr = stderr
        self.scores = scores  # SCORES.DAT afterwards, or None

    @property
    def rows(self):
        return len(self.cells) // 160

    def row(self, r, col1=1, col2=80):
        return screens.row_text(self.cells, r, col1, col2)

    def text(self):
        return screens.screen_text(self.cells)


def run(script_text, scores=None):
    """Plays a key script in a fresh directory; scores: the SCORES.DAT to start with."""
    with tempfile.TemporaryDirectory(prefix="kh-golden-") as d:
        pictures.write_game_folder(d, script_text, scores)
        keys = os.path.join(d, "keys.txt")
        cells = os.path.join(d, "cells.bin")
        lang = [] if texts.LANG == "fi" else ["--lang", texts.LANG]
        proc = subprocess.run(
            [BINARY, "--headless", "--keys", keys, "--cells", cells] + lang,
            cwd=d, capture_output=True, timeout=120)
        data = b""
        if os.path.exists(cells):
            with open(cells, "rb") as f:
                data = f.read()
        saved = None
        path = os.path.join(d, "SCORES.DAT")
        if os.path.exists(path):
            with open(path, "rb") as f:
                saved = f.read()
        return Result(proc.returncode, data, proc.stderr.decode("utf-8", "replace"), saved)


def describe(bytes_a, bytes_b):
    """Where two SCORES.DAT images first differ, record by record."""
    lines = []
    for k in range(max(len(bytes_a), len(bytes_b)) // 24 + 1):
        a, b = bytes_a[24 * k : 24 * k + 24], bytes_b[24 * k : 24 * k + 24]
        if a != b:
            lines.append(f"record {k}: got {a!r}, expected {b!r}")
    return "\n".join(lines[:4])


class GoldenCase(unittest.TestCase):
    maxDiff = None

    def assertScreen(self, result, grid, what):
        self.assertEqual(result.status, OUT_OF_KEYS,
                         f"{what}: the run should stop there for want of keys\n{result.stderr}")
        diffs = screens.differences(grid, result.cells)
        if diffs:
            shown = "\n".join(result.row(r) for r in range(1, result.rows + 1))
            self.fail(f"{what}:\n" + "\n".join(diffs) + "\nthe screen:\n" + shown)

    def assertScores(self, result, expected, what):
        self.assertIsNotNone(result.scores, f"{what}: no SCORES.DAT after the run")
        self.assertEqual(len(result.scores), 240, f"{what}: SCORES.DAT size")
        if result.scores != expected:
            self.fail(f"{what}: SCORES.DAT differs\n" + describe(result.scores, expected))

    def assertFinished(self, result, what):
        self.assertEqual(result.status, 0, f"{what}: exit status\n{result.stderr}")

    def checkEnds(self, m):
        """The end of the phase before the broadcast, and the end of the sale, for one
        episode of each kind in the run: every fan message, loss and event."""
        before, sale = {}, {}
        for game in m.games:
            for e in game.episodes:
                before.setdefault(e.fan_message, e)
                for what in ("market_loss", "kiosk_loss", "shortage"):
                    if getattr(e, what):
                        before.setdefault(what, e)
                if e.recorded and not e.give_up_offered and not e.no_fans:
                    sale.setdefault("plain", e)
                    for what in ("taxi", "inflation"):
                        if getattr(e, what):
                            sale.setdefault(what, e)
        for what, e in before.items():
            with self.subTest(what=what, game=e.game, episode=e.vuoro):
                result = run(m.script.cut(("before key", e.game, e.vuoro)), self.scores_file())
                # Only the first entry after the intro waits for its key.
                figure = e.game == 0 and e.vuoro == 0
                self.assertScreen(result, screens.before_broadcast_end(e, figure),
                                  f"the end of episode {e.vuoro} before the broadcast ({what})")
        for what, e in sale.items():
            with self.subTest(what=what, game=e.game, episode=e.vuoro):
                result = run(m.script.cut(("chart offer", e.game, e.vuoro)), self.scores_file())
                self.assertScreen(result, screens.after_sale(e),
                                  f"the end of the sale in episode {e.vuoro} ({what})")

        for game in m.games:
            with self.subTest(what="end of game", game=game.index):
                result = run(m.script.cut(("end", game.index)), self.scores_file())
                grid = screens.Grid(50)
                lines = screens.end_lines(game)
                for i, line in enumerate(lines):
                    grid.text(1, 1 + i, line, 15)
                row = len(lines) + 1
                if game.qualified:
                    grid.text(1, row, T["top score"], 15)
                    grid.text(1, row + 1, T["name"], 15)
                    grid.text(1, row + 2, "==>▄", 15)
                    row += 3
                grid.blank(1, row, 80, 50)
                self.assertScreen(result, grid, f"the end of game {game.index}")
            with self.subTest(what="replay prompt", game=game.index):
                result = run(m.script.cut(("replay", game.index)), self.scores_file())
                grid = screens.replay_prompt(game.names_after, game.noise)
                self.forgetUnshownNames(grid, game.names_after, 2)
                self.assertScreen(result, grid, f"the score screen after game {game.index}")

    def forgetUnshownNames(self, grid, table, moved_up):
        """A name without a zero byte in its field is shown as the port chooses: its row is
        not judged."""
        for i in range(10):
            if 0 not in table.names[i]:
                row = 16 + 2 * i - moved_up
                grid.forget(29, row, 56, row)

    def scores_file(self):
        return None

    def assertExitScreen(self, result):
        """The thanks, the makers' credits and the thanks line on the 80 x 25 screen."""
        self.assertEqual(result.rows, 25, "the exit screen is in the 80 x 25 mode")
        for r, line in enumerate(T["goodbye"], 1):
            self.assertEqual(result.row(r).rstrip(), line)
            for c in range(1, len(line) + 1):
                self.assertEqual(result.cells[(r - 1) * 160 + 2 * c - 1], 7, f"row {r} colour")

        def attr(c, r):
            return result.cells[(r - 1) * 160 + 2 * (c - 1) + 1]

        label_end = result.row(4).find(": ") + 2
        self.assertGreater(label_end, 2, "a group label ending in ': ' on the fourth row")
        for c in range(1, label_end + 1):
            self.assertEqual(attr(c, 4), 15, "the group label is white")
        self.assertNotEqual(result.row(4, label_end + 1).strip(), "", "the first credit line")
        self.assertEqual(attr(label_end + 1, 4), 13, "credit lines are light magenta")
        for r in range(5, 20, 2):
            self.assertEqual(result.row(r).strip(), "", f"row {r}: the empty line after a credit")
        for r in range(6, 20, 2):
            row = result.row(r)
            self.assertTrue(row.startswith(" " * 12) and row[12] != " ",
                            f"row {r}: a credit line indented by 12: {row!r}")
            self.assertEqual(attr(13, r), 13, f"row {r}: credit colour")
        thanks = result.row(20)
        self.assertNotEqual(thanks.strip(), "", "the thanks line")
        first = len(thanks) - len(thanks.lstrip())
        self.assertEqual(attr(first + 1, 20), 7, "the thanks line is light grey")
        self.assertEqual(result.row(21).strip(), "", "no save failure message")


# ----------------------------------------------------------------------------------------


class FullGame(GoldenCase):
    """One game of 22 episodes with real trading, from start-up to the exit screen."""

    SEED = 6358

    @classmethod
    def setUpClass(cls):
        cls.m = model.Run(cls.SEED, players.Trader())
        cls.game = cls.m.games[0]

    def test_ends_of_phases_and_games(self):
        self.checkEnds(self.m)

    def test_the_scenario_covers_what_it_should(self):
        eps = self.game.episodes
        self.assertEqual(len(eps), 22)
        self.assertFalse(self.game.aborted)
        self.assertTrue(self.game.qualified)
        self.assertEqual({e.verdict for e in eps} - {None},
                         {"top", "normal", "second-rate", "harakiri", "one key", "none"})
        self.assertTrue(any(e.kiosk_loss for e in eps))
        self.assertTrue(any(e.taxi for e in eps))
        self.assertTrue(any(e.inflation for e in eps))
        self.assertTrue(any(e.shortage for e in eps))
        self.assertTrue(any(e.fan_message == "many" for e in eps))
        self.assertTrue(any(e.sell_sum < 1 for e in eps), "a price clamped to 1")
        self.assertEqual(eps[2].cola, 20)
        self.assertEqual(eps[12].cola, 0)

    def test_scores_file_after_exit(self):
        result = run(self.m.script.text())
        self.assertFinished(result, "full game")
        self.assertScores(result, self.m.scores_file, "full game")
        self.assertExitScreen(result)

    def test_startup_score_screen(self):
        result = run(self.m.script.cut("startup scores"))
        self.assertScreen(result, screens.score_screen(self.m.table_at_start, self.m.startup_noise),
                          "the score screen at start-up")

    def test_buy_prompts(self):
        for k in (0, 1, 5, 9, 12, 17, 21):
            with self.subTest(episode=k):
                e = self.game.episodes[k]
                result = run(self.m.script.cut(("buy", 0, k)))
                self.assertScreen(result, screens.buy_prompt(e), f"the buy prompt of episode {k}")

    def test_sell_prompts(self):
        wanted = {}
        for e in self.game.episodes:
            wanted.setdefault(e.verdict, e)
        wanted["clamped"] = next(e for e in self.game.episodes if e.sell_sum < 1)
        for what, e in wanted.items():
            with self.subTest(verdict=what, episode=e.vuoro):
                result = run(self.m.script.cut(("sell", 0, e.vuoro)))
                self.assertScreen(result, screens.sell_prompt(e),
                                  f"the sell prompt of episode {e.vuoro} ({what})")

    def test_number_entries_typed_with_corrections(self):
        for what, e in (("a lone 0, a refused digit, a backspace", self.game.episodes[2]),
                        ("a bare Enter", self.game.episodes[12])):
            with self.subTest(what=what, episode=e.vuoro):
                result = run(self.m.script.cut(("before key", 0, e.vuoro)))
                self.assertScreen(result, screens.before_broadcast_end(e, False),
                                  f"the end of episode {e.vuoro} before the broadcast ({what})")

    def test_ends_of_the_sale(self):
        chosen = {"taxi": next(e for e in self.game.episodes if e.taxi),
                  "inflation": next(e for e in self.game.episodes if e.inflation),
                  "refused digit": self.game.episodes[20],
                  "nothing sold": next(e for e in self.game.episodes if e.sold == 0),
                  "plain": self.game.episodes[0]}
        for what, e in chosen.items():
            with self.subTest(what=what, episode=e.vuoro):
                self.assertTrue(e.recorded and not e.give_up_offered and not e.no_fans)
                result = run(self.m.script.cut(("chart offer", 0, e.vuoro)))
                self.assertScreen(result, screens.after_sale(e),
                                  f"the end of the sale in episode {e.vuoro} ({what})")
        e = chosen["taxi"]
        result = run(self.m.script.cut(("taxi", 0, e.vuoro)))
        self.assertEqual(result.status, OUT_OF_KEYS, "the taxi waits for a key")

    def test_charts(self):
        for k in (7, 21):
            with self.subTest(episode=k):
                e = self.game.episodes[k]
                self.assertTrue(e.chart)
                result = run(self.m.script.cut(("chart", 0, k)))
                self.assertScreen(result, screens.chart(*e.chart_prices),
                                  f"the chart of episode {k}")

    def test_end_of_game_and_name_entry(self):
        g = self.game
        at = self.m.script.marks[("stone text", 0)] - 1  # every name key but Enter
        result = run(self.m.script.text(at))
        lines = screens.end_lines(g)
        grid = screens.Grid(50)
        for i, line in enumerate(lines):
            grid.text(1, 1 + i, line, 15)
        typed = model.name_entry(players.Trader().name(0)[:-1] + [model.ENTER])[0]
        row = len(lines) + 1
        grid.text(1, row, T["top score"], 15)
        grid.text(1, row + 1, T["name"], 15)
        grid.text(1, row + 2, "==>" + typed.decode("cp437") + "▄", 15)
        grid.blank(1, row + 3, 80, 50)
        self.assertScreen(result, grid, "the end of the game with the name entry")

    def test_stone_text_and_stone(self):
        result = run(self.m.script.cut(("stone text", 0)))
        self.assertScreen(result, screens.stone_text(), "the stone's text")
        result = run(self.m.script.cut(("stone", 0)))
        self.assertScreen(result, screens.stone(self.game.stone), "the stone")

# ----------------------------------------------------------------------------------------


class GiveUp(GoldenCase):
    """A broke player with no cassettes: "Y" does not give up, "y" does, with no fans left."""

    SEED = 77

    @classmethod
    def setUpClass(cls):
        cls.m = model.Run(cls.SEED, players.GivesUp())
        cls.game = cls.m.games[0]
        offers = [e for e in cls.game.episodes if e.give_up_offered]
        cls.declined, cls.taken = offers[0], offers[-1]

    def test_ends_of_phases_and_games(self):
        self.checkEnds(self.m)

    def test_the_scenario_covers_what_it_should(self):
        self.assertGreaterEqual(len(self.game.episodes), 2)
        self.assertFalse(self.declined.gave_up)
        self.assertTrue(self.taken.gave_up and self.taken.no_fans)
        self.assertIs(self.game.episodes[-1], self.taken)
        self.assertEqual(self.game.vuoro, self.taken.vuoro + 51)
        self.assertEqual(self.game.money, -1)
        self.assertEqual(screens.end_lines(self.game),
                         [T["aborted"] + T["verdict"] + T["ratings"][None]])

    def test_upper_case_y_skips_both_texts(self):
        result = run(self.m.script.cut("story"))
        self.assertScreen(result, screens.startup_offers(1), "the story offer")
        result = run(self.m.script.cut("startup scores"))
        self.assertScreen(result, screens.score_screen(self.m.table_at_start, self.m.startup_noise),
                          "the score screen at start-up")

    def test_offers_and_the_end_of_the_episode(self):
        k = self.declined.vuoro
        result = run(self.m.script.cut(("give up", 0, k)))
        self.assertEqual(result.status, OUT_OF_KEYS)
        self.assertTrue(result.text().rstrip().endswith(T["give up"].rstrip()), result.text())
        # "Y" is not yes: the chart offer follows on the same line, and play goes on.
        result = run(self.m.script.cut(("chart offer", 0, k)))
        self.assertIn(T["give up"] + T["chart offer"], result.text())
        k = self.taken.vuoro
        result = run(self.m.script.cut(("chart offer", 0, k)))
        self.assertIn(T["give up"] + T["game over"], result.text())
        self.assertIn(T["no fans"], result.text())

    def test_chart_shows_episodes_up_to_the_end(self):
        e = self.taken
        self.assertEqual(len(e.chart_prices[0]), e.vuoro + 1)
        result = run(self.m.script.cut(("chart", 0, e.vuoro)))
        self.assertScreen(result, screens.chart(*e.chart_prices), "the chart after giving up")

    def test_scores_file_unchanged(self):
        result = run(self.m.script.text())
        self.assertFinished(result, "give up")
        self.assertScores(result, model.ScoreTable().to_bytes(), "give up")


class NoFans(GoldenCase):
    """No cola at all: the fans leave, the recording is skipped, the game ends early.
    Asks for both text files at start-up; neither is there."""

    SEED = 4242

    @classmethod
    def setUpClass(cls):
        cls.m = model.Run(cls.SEED, players.Stingy())
        cls.game = cls.m.games[0]
        cls.last = cls.game.episodes[-1]

    def test_ends_of_phases_and_games(self):
        self.checkEnds(self.m)

    def test_the_scenario_covers_what_it_should(self):
        eps = self.game.episodes
        self.assertEqual([e.fan_message for e in eps], ["pair", "last"])
        self.assertFalse(self.last.recorded)
        self.assertTrue(self.last.no_fans and not self.last.gave_up)
        self.assertEqual(self.game.vuoro, 52)
        self.assertGreater(self.game.money, 0)
        self.assertFalse(self.game.qualified)
        self.assertEqual(screens.end_lines(self.game)[1],
                         T["aborted"] + T["verdict"] + T["ratings"][None])

    def test_startup_without_text_files(self):
        result = run(self.m.script.cut("instructions"))
        self.assertScreen(result, screens.startup_offers(0), "the instructions offer")
        # "y" to the story with no story file: nothing is shown, yet a key is waited for.
        result = run(self.m.script.cut("after the story"))
        self.assertScreen(result, screens.startup_offers(2), "the wait after the story")
        result = run(self.m.script.cut("startup scores"))
        self.assertScreen(result, screens.score_screen(self.m.table_at_start, self.m.startup_noise),
                          "the score screen at start-up")

    def test_end_of_the_episode(self):
        result = run(self.m.script.cut(("chart offer", 0, 1)))
        text = result.text()
        self.assertIn(T["sell"].format(self.last.sell_price), text)
        self.assertNotIn(T["quality"], text)
        self.assertIn(T["game over"], text)
        self.assertIn(T["no fans"], text)
        self.assertNotIn(T["give up"], text)
        self.assertTrue(text.rstrip().endswith(T["chart offer"]))

    def test_chart_after_the_early_end(self):
        result = run(self.m.script.cut(("chart", 0, 1)))
        self.assertScreen(result, screens.chart(*self.last.chart_prices), "the chart, 2 episodes")

    def test_scores_file_unchanged(self):
        result = run(self.m.script.text())
        self.assertFinished(result, "no fans")
        self.assertScores(result, model.ScoreTable().to_bytes(), "no fans")


# ----------------------------------------------------------------------------------------


class TwoGames(GoldenCase):
    """Two games in one run, both qualifying; "Y" at the second replay prompt ends the run."""

    SEED = 2024

    @classmethod
    def setUpClass(cls):
        cls.m = model.Run(cls.SEED, players.TwoGames())
        cls.first, cls.second = cls.m.games

    def test_ends_of_phases_and_games(self):
        self.checkEnds(self.m)

    def test_the_scenario_covers_what_it_should(self):
        self.assertTrue(self.first.qualified and self.second.qualified)
        self.assertTrue(self.first.replay and not self.second.replay)
        last = self.second.episodes[-1]
        self.assertEqual(len(self.second.episodes), 22)
        self.assertEqual(last.fan_message, "last two")
        self.assertFalse(last.recorded or last.no_fans or self.second.aborted)

    def test_both_results_in_the_file(self):
        result = run(self.m.script.text())
        self.assertFinished(result, "two games")
        self.assertScores(result, self.m.scores_file, "two games")
        self.assertExitScreen(result)

    def test_second_game_starts_afresh(self):
        result = run(self.m.script.cut(("buy", 1, 0)))
        e = self.second.episodes[0]
        self.assertEqual((e.header.jarniksia, e.header.tyytyv, e.header.kasseja,
                          e.header.kasetteja, e.header.rahaa), (3, 100, 10, 0, 100))
        self.assertScreen(result, screens.buy_prompt(e), "the first buy prompt of game 2")

    def test_last_episode_without_fans(self):
        last = self.second.episodes[-1]
        result = run(self.m.script.cut(("chart offer", 1, 21)))
        text = result.text()
        self.assertNotIn(T["game over"], text)
        self.assertNotIn("Syntyneiden kasettien laatu:", text)
        self.assertIn(T["sell"].format(last.sell_price), text)

    def test_chart_of_the_second_game_shows_only_its_own_episodes(self):
        e = self.second.episodes[2]
        self.assertTrue(e.chart)
        self.assertEqual(len(e.chart_prices[0]), 3)
        # The first game's prices still stand in the later columns, and must not be drawn.
        self.assertTrue(all(self.m.vhinnat[1][3:]))
        result = run(self.m.script.cut(("chart", 1, 2)))
        self.assertScreen(result, screens.chart(*e.chart_prices), "the chart of game 2")

    def test_second_stone(self):
        result = run(self.m.script.cut(("stone", 1)))
        self.assertScreen(result, screens.stone(self.second.stone), "the second stone")


# ----------------------------------------------------------------------------------------


class Guards(GoldenCase):
    """The money lands exactly on each threshold of a guarded draw (1 cent at the market,
    100 at the kiosk, 50 and 150 at the events): no draw may be made there, or every later
    price moves."""

    SEED = 43

    @classmethod
    def setUpClass(cls):
        cls.m = model.Run(cls.SEED, players.Steerer())
        cls.game = cls.m.games[0]

    def test_ends_of_phases_and_games(self):
        self.checkEnds(self.m)

    def test_the_scenario_covers_what_it_should(self):
        for k, (check, amount) in players.Steerer.TARGETS.items():
            self.assertEqual(self.game.episodes[k].checks[check], amount, f"episode {k}")
        self.assertEqual(len(self.game.episodes), 22)

    def test_prices_after_each_threshold(self):
        for k in sorted(players.Steerer.TARGETS):
            with self.subTest(episode=k + 1):
                e = self.game.episodes[k + 1]
                result = run(self.m.script.cut(("buy", 0, k + 1)))
                self.assertScreen(result, screens.buy_prompt(e),
                                  f"the buy prompt of episode {k + 1}")

    def test_scores_file_after_exit(self):
        result = run(self.m.script.text())
        self.assertFinished(result, "guards")
        self.assertScores(result, self.m.scores_file, "guards")


# ----------------------------------------------------------------------------------------


def record(name, money):
    field_ = bytearray(name.ljust(20, b"\0")[:20])
    return bytes(field_) + money.to_bytes(4, "little", signed=True)


class ExistingTable(GoldenCase):
    """A SCORES.DAT of the test's own: the first result ties entries and enters below them,
    the second equals the tenth entry and stays out."""

    SEED = 9001
    NAME = [ord(c) for c in "100% kasettikuningas"] + [model.ENTER]

    @classmethod
    def player(cls):
        # The second name is typed only if the second result got in, which it must not.
        return players.Steady([cls.NAME, [model.ENTER]], [model.YES, ord("n")])

    @classmethod
    def setUpClass(cls):
        # The results depend on the draws alone, not on the table: find them first.
        probe = model.Run(cls.SEED, cls.player())
        r1, r2 = probe.games[0].money, probe.games[1].money
        cls.results = (r1, r2)
        tail = b"\0garbage"
        rows = [
            # Eight digits reach the edge of the box: the next row moves down one.
            record(b"Alku" + b"\0" + b"x" * 10, 12345678),
            record(b"Tasan 1" + tail, r1),
            record(b"Tasan 2" + tail, r1),
            record(b"ABCDEFGHIJKLMNOPQRST", r1 - 1),  # no zero byte in its field
            record(b"%s%i%%", r1 - 2),
            record(b"Keski", r1 - 3),
            record(b"", r1 - 4),
            record(b"Melkein", r1 - 5),
            record(b"Sama kuin toinen", r2),
            record(b"Viimeinen", min(r2, r1) - 10),
        ]
        cls.file = b"".join(rows)
        cls.m = model.Run(cls.SEED, cls.player(), scores_file=cls.file)

    def test_ends_of_phases_and_games(self):
        self.checkEnds(self.m)

    def test_the_scenario_covers_what_it_should(self):
        first, second = self.m.games
        r1, r2 = self.results
        self.assertEqual((first.money, second.money), (r1, r2))
        self.assertTrue(r2 < r1 - 5, "the second result stands below the entries around the first")
        self.assertTrue(first.qualified)
        self.assertEqual(first.place, 3)
        self.assertFalse(second.qualified)
        self.assertEqual(self.m.table.money[9], r2, "the tie is now the tenth entry")

    def scores_file(self):
        return self.file

    def test_file_after_exit(self):
        result = run(self.m.script.text(), scores=self.file)
        self.assertFinished(result, "existing table")
        self.assertScores(result, self.m.scores_file, "existing table")

    def test_loaded_table_at_startup(self):
        result = run(self.m.script.cut("startup scores"), scores=self.file)
        grid = screens.score_screen(self.m.table_at_start, self.m.startup_noise)
        self.forgetUnshownNames(grid, self.m.table_at_start, 0)
        self.assertScreen(result, grid, "the loaded table at start-up")

# ----------------------------------------------------------------------------------------


class ModelRules(unittest.TestCase):
    """The model against the worked examples the rules give."""

    def test_prices(self):
        self.assertEqual(int(10 + 15.0 * math.sin(0 * 3.141592653589793 / 256.0)), 10)
        sine = 15.0 * math.sin(22 * 3.141592653589793 / 256.0)
        self.assertEqual(int(sine), 4)
        self.assertAlmostEqual(sine - 4, 0.0007, places=4)
        self.assertEqual(int(24 + 15.0 * math.sin(128 * 3.141592653589793 / 256.0)), 39)
        self.assertEqual(int(25.3 - 100), -74)

    def test_number_entry(self):
        enter = model.ENTER
        cases = [
            ([ord("2"), ord("5"), enter], 20, 2),
            ([ord("0"), ord("5"), enter], 20, 0),
            ([enter], 20, 0),
            ([ord("7"), enter], 0, 0),
            ([ord("0"), model.BACKSPACE, ord("1"), ord("2"), enter], 20, 12),
        ]
        for keys, yla, value in cases:
            with self.subTest(keys=keys, yla=yla):
                if value is None:
                    with self.assertRaises(ValueError):
                        model.number_entry(keys, 0, yla)
                else:
                    self.assertEqual(model.number_entry(keys, 0, yla)[0], value)
        self.assertEqual(model.number_entry([ord("3"), enter, ord("0"), enter], 5, 30)[:2], (30, 4))

    def test_recording_table(self):
        cases = {(10, 70): (20, "top"), (11, 70): (14, "top"), (12, 71): (2, "normal"),
                 (13, 72): (-10, "second-rate"), (13, 73): (-16, "harakiri"),
                 (10,): (-10, "one key"), (): (-100, "none"), (1, 70): (-34, "harakiri"),
                 (1,): (-64, "one key")}
        for ticks, want in cases.items():
            with self.subTest(ticks=ticks):
                self.assertEqual(model.recording_result(ticks), want)

    def test_score_table(self):
        t = model.ScoreTable()
        self.assertFalse(t.qualifies(0, False))
        self.assertTrue(t.qualifies(1, False))
        self.assertFalse(t.qualifies(1, True))
        t.insert(b"A", 5)
        t.insert(b"B", 5)
        t.insert(b"C", 9)
        self.assertEqual([t.shown_name(k) for k in range(3)], [b"C", b"A", b"B"])
        default = model.cp437(model.DEFAULT_NAME)
        self.assertEqual(bytes(t.names[0]), b"C\0" + default[2:] + b"\0" * 4)
        short = model.ScoreTable(b"N" * 30)
        self.assertEqual(bytes(short.names[1]), b"N" * 6 + b"\0" * 14)
        self.assertEqual(short.money[1:], [0] * 9)

    def test_name_entry(self):
        keys = [ord("a")] * 25 + [model.ENTER]
        self.assertEqual(model.name_entry(keys)[0], b"a" * 19)
        keys = [model.BACKSPACE, 31, 255, 254, 32, model.ENTER]
        self.assertEqual(model.name_entry(keys)[0], b"\xfe ")


class TextsFit(unittest.TestCase):
    """Every language's words in the places the rules give them, with the widest values
    those places can hold: beside the figure (columns 1..50) or within a row (1..79)."""

    WIDEST = -2147483648  # a "%i" is a signed 32-bit value

    def each_language(self):
        for lang in list(texts.LANGUAGES):
            texts.use(lang)
            with self.subTest(lang=lang):
                yield lang
        texts.use("fi")

    def test_beside_the_figure(self):
        for lang in self.each_language():
            values = {k: self.WIDEST for k in ("jarniksia", "tyytyv", "kasseja", "kasetteja",
                                               "rahaa")}
            for line in T["panel"]:
                screens.fits_beside_figure(line.format(episode=22, **values))
            for title in model.TITLES:
                screens.fits_beside_figure(T["episode"] + title)
            for line in (T["before"], T["after"], T["cola"], T["quality"],
                         T["buy"].format(39), T["sell"].format(79)):
                screens.fits_beside_figure(line)
            # The number entry's prompt follows the question on a row of its own.
            screens.fits_beside_figure(f"(0-{2**31 - 1})==>" + "9" * 10 + "▄")
            too_long = set()
            for verdict, lines in T["verdicts"].items():
                for bonus in (-10, -4, 2, 8, 20):
                    for line in lines:
                        try:
                            screens.fits_beside_figure(line.format(bonus))
                        except screens.LayoutError:
                            too_long.add(verdict)
            # The original's one verdict that runs under the figure; no translation may.
            self.assertEqual(too_long, {"normal"} if lang == "fi" else set())

    def test_within_a_row(self):
        for _ in self.each_language():
            rows = [T["instructions offer"], T["story offer"], T["poem"][0], T["poem"][1],
                    T["market loss"], T["kiosk loss"], T["shortage"], T["taxi"],
                    T["inflation"], T["game over"], T["no fans"],
                    T["chart offer"], T["money"].format(self.WIDEST), T["top score"],
                    T["name"], "==>" + "x" * 19 + "▄", T["replay"]]
            rows += list(T["fans"].values()) + T["stone"] + T["goodbye"]
            rows += [T["aborted"] + T["verdict"] + rating for rating in T["ratings"].values()]
            for row in rows:
                screens.within_row(row)

    def test_what_runs_on_after_the_give_up_question_wraps_at_a_word(self):
        """The give-up question has no line end, so the chart question or the end of the game
        runs on after it and wraps at the 80th column; a translation may fill the row out with
        blanks to start them on a row of their own."""
        for lang in self.each_language():
            self.assertLessEqual(len(T["give up"]), screens.COLUMNS)
            broken = set()
            for after in ("chart offer", "game over"):
                text = T["give up"] + T[after]
                last, first = text[screens.COLUMNS - 1], text[screens.COLUMNS]
                if last != " " and first != " ":
                    broken.add(after)
            # The original breaks "loppu-i"; no translation may.
            self.assertEqual(broken, {"game over"} if lang == "fi" else set())

    def test_same_shape_in_every_language(self):
        """Lines a screen stacks keep their count, so what follows keeps its row."""
        shapes = {}
        for lang in self.each_language():
            shapes[lang] = ([len(v) for v in T["verdicts"].values()], len(T["panel"]),
                            len(T["stone"]), len(T["goodbye"]), len(T["poem"]),
                            len(T["empty legend"]))
        for lang, shape in shapes.items():
            self.assertEqual(shape, shapes["fi"], lang)

    def test_a_line_too_long_is_caught(self):
        with self.assertRaises(screens.LayoutError):
            screens.fits_beside_figure("x" * 50, col=2)
        with self.assertRaises(screens.LayoutError):
            screens.within_row("x" * 80)
        screens.fits_beside_figure("x" * 50)
        screens.within_row("x" * 79)


def main():
    global BINARY
    args = sys.argv[1:]
    if args[:1] == ["--print-script"] and len(args) == 2:
        # The key script of a scenario, to replay it by hand: run it with the pictures of
        # pictures.py in the current directory.
        case = globals()[args[1]]
        case.setUpClass()
        sys.stdout.write(case.m.script.text())
        return 0
    if "--binary" in args:
        i = args.index("--binary")
        BINARY = os.path.abspath(args[i + 1])
        del args[i : i + 2]
    if "--catalogues" in args:
        i = args.index("--catalogues")
        texts.find_catalogues(args[i + 1])
        del args[i : i + 2]
    if "--lang" in args:
        i = args.index("--lang")
        texts.use(args[i + 1])
        del args[i : i + 2]
    if BINARY is None:
        print("usage: test_golden.py --binary PATH [--catalogues BUILD/generators/catalogue] [--lang CODE] "
              "[unittest arguments]", file=sys.stderr)
        return 2
    program = unittest.main(argv=[sys.argv[0]] + args, exit=False, verbosity=2)
    return 0 if program.result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
