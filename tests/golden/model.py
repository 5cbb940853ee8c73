"""A reference model of whole runs of Kasettihuma 2.0, written from the rules of the game.

It plays the player's decisions through the rules and gives two things: the key script that
makes the program take the same decisions (with the waits that put the recording presses on
the intended ticks), and what the program must show and write: the prices, the state after
every step, the random draws of the score screens and the stone, and SCORES.DAT.

Standard library only; nothing here looks at the program's own code.
"""

import math
import struct
from dataclasses import dataclass, field

ENTER = 13
BACKSPACE = 8
YES = ord("y")

EPISODES = 22
EARLY_END = 50
TICKS = 79  # the recording runs m = 1..79, one poll of the keyboard per tick
TICK_MS = 20

# The six codes the score screen's noise band never shows.
NOISE_SKIPPED = (0, 10, 13, 8, 9, 7)
NOISE_CELLS = 912
NOISE_COLUMNS = 38

TITLES = [
    "Midnight on the Firing Line",
    "Soul Hunter",
    "Porn to Purple",
    "Infection",
    "The Parliament of Dreams",
    "Mind War",
    "The War Prayer",
    "And The Sky Full Of Stars",
    "Deathwalker",
    "Believers",
    "Survivors",
    "Signs and Portents",
    "By Any Beans Necessary",
    "TKK - Mortal Combat",
    "Grail",
    "Eyes",
    "Legacies",
    "A Voice in the Wilderness I",
    "A Voice in the Wilderness II",
    "Babylon Cubed",
    "The Quality of Mercy",
    "Crysalis - Käännekohta",
]

DEFAULT_NAME = " - Ei Yksikään -"


def cp437(text):
    """CP437 bytes of a text (the characters the game uses are all in the code page)."""
    return text.encode("cp437")


def int16(value):
    value &= 0xFFFF
    return value - 0x10000 if value & 0x8000 else value


class Generator:
    """state = state * 22695477 + 1 (mod 2^32); r = (state >> 16) & 32767."""

    def __init__(self, state):
        self.state = state & 0xFFFFFFFF
        self.draws = 0

    def next(self):
        self.state = (self.state * 22695477 + 1) & 0xFFFFFFFF
        self.draws += 1
        return (self.state >> 16) & 0x7FFF

    def random(self, n):
        return (self.next() * n) // 32768


# ----------------------------------------------------------------------------------------
# Input rules


def number_steps(keys, ala, yla):
    """(numero, kohta, digits on screen) after each key played through the number entry."""
    numero = 0
    kohta = 0
    shown = ""
    for key in keys:
        if 48 <= key <= 57:
            d = key - 48
            if kohta == 0 and (ala == 0 or d != 0) and d <= yla:
                kohta, numero, shown = 1, d, chr(key)
            elif numero != 0 and 10 * numero + d <= yla:
                kohta, numero, shown = kohta + 1, 10 * numero + d, shown + chr(key)
        elif key == BACKSPACE and kohta > 0:
            kohta, numero, shown = kohta - 1, int(numero / 10), shown[:-1]
        yield numero, kohta, shown


def number_entry(keys, ala, yla):
    """Plays keys through the number entry. Returns (value, keys used, digits on screen)."""
    for used, (key, (numero, kohta, shown)) in enumerate(zip(keys, number_steps(keys, ala, yla)),
                                                           1):
        if key == ENTER and ala <= numero <= yla:
            return numero, used, shown if kohta else "0"
    raise ValueError("the number entry never finishes on these keys")


def number_echo(keys, ala, yla):
    """The digits shown after each key but the Enter that ends the entry."""
    return [shown for _, _, shown in number_steps(keys[:-1], ala, yla)]


def name_steps(keys):
    """The name after each key played through the name entry."""
    name = bytearray()
    for key in keys:
        if key == BACKSPACE and name:
            del name[-1]
        elif 32 <= key <= 254 and len(name) < 19:
            name.append(key)
        yield bytes(name)


def name_echo(keys):
    """The name shown after each key but the Enter that ends it."""
    return list(name_steps(keys[:-1]))


def digits(value):
    """The keys that enter a value: its decimal digits, then Enter."""
    return [ord(c) for c in str(value)] + [ENTER]


def name_entry(keys):
    """Plays keys through the name entry. Returns (name bytes, keys used)."""
    for used, (key, name) in enumerate(zip(keys, name_steps(keys)), 1):
        if key == ENTER:
            return name, used
    raise ValueError("the name entry never finishes on these keys")


def recording_result(ticks):
    """plussa and the verdict of a recording whose keys were taken at these ticks (keys
    after the second are ignored)."""
    plussa = 0
    if len(ticks) >= 1:
        plussa += 10 - 6 * abs(10 - ticks[0])
    if len(ticks) >= 2:
        plussa += 10 - 6 * abs(70 - ticks[1])
    if len(ticks) == 0:
        return -100, "none"
    if len(ticks) == 1:
        return plussa - 20, "one key"
    if plussa < -10:
        return plussa, "harakiri"
    if plussa > 3:
        return plussa, "top"
    if plussa < -1:
        return plussa, "second-rate"
    return plussa, "normal"


# ----------------------------------------------------------------------------------------
# The score table and SCORES.DAT


class ScoreTable:
    RECORD = 24

    def __init__(self, file_bytes=None):
        """file_bytes: the SCORES.DAT the run starts with, or None when there is none."""
        if file_bytes is None:
            self.names = [bytearray(cp437(DEFAULT_NAME).ljust(20, b"\0")) for _ in range(10)]
            self.money = [0] * 10
        else:
            image = bytes(file_bytes[:240]).ljust(240, b"\0")
            self.names = [bytearray(image[24 * k : 24 * k + 20]) for k in range(10)]
            self.money = [struct.unpack_from("<i", image, 24 * k + 20)[0] for k in range(10)]

    def qualifies(self, money, aborted):
        return not aborted and money > self.money[9]

    def insert(self, name, money):
        sija = 9
        while sija > 0 and self.money[sija - 1] < money:
            sija -= 1
        for j in range(9, sija, -1):
            self.names[j] = bytearray(self.names[j - 1])
            self.money[j] = self.money[j - 1]
        field_ = bytearray(self.names[sija])
        field_[: len(name) + 1] = name + b"\0"
        self.names[sija] = field_
        self.money[sija] = money
        return sija

    def shown_name(self, k):
        field_ = bytes(self.names[k])
        return field_.split(b"\0", 1)[0]

    def to_bytes(self):
        return b"".join(bytes(n) + struct.pack("<i", m) for n, m in zip(self.names, self.money))

    def copy(self):
        other = ScoreTable.__new__(ScoreTable)
        other.names = [bytearray(n) for n in self.names]
        other.money = list(self.money)
        return other


# ----------------------------------------------------------------------------------------
# The key script


class Script:
    """Keys with their waits, in the order the program reads them."""

    def __init__(self, seed):
        self.seed = seed
        self.keys = []  # (wait ms, code, note)
        self.marks = {}

    def key(self, code, wait=0, note=""):
        self.keys.append((wait, code, note))

    def keys_of(self, codes, note=""):
        for i, code in enumerate(codes):
            self.key(code, note=note if i == 0 else "")

    def mark(self, label):
        """Remembers how many keys come before this moment: a script cut here stops the
        program at this moment."""
        self.marks[label] = len(self.keys)

    def text(self, upto=None):
        upto = len(self.keys) if upto is None else upto
        lines = [f"seed {self.seed}"]
        for wait, code, note in self.keys[:upto]:
            if note:
                lines.append(f"# {note}")
            if wait:
                lines.append(f"wait {wait}")
            lines.append(f"key {code}")
        return "\n".join(lines) + "\n"

    def cut(self, label):
        return self.text(self.marks[label])


# ----------------------------------------------------------------------------------------
# The player's decisions


class Player:
    """Decisions of a player. Override what a scenario needs; values are clamped to the
    bounds the rules give. A method may return a list of key codes instead of a number; the
    keys are then played through the number entry as typed."""

    def buy(self, s, price, bound):
        return 0

    def cola(self, s, bound):
        return 15

    def recording(self, s):
        """The ticks at which keys are taken: () for none, (m1,), (m1, m2), more are ignored
        keys."""
        return (10, 70)

    def keys_on_the_tick(self, s):
        """True: the recording keys arrive exactly when their tick polls."""
        return False

    def more_keys_in_the_intro(self):
        return []

    def sell(self, s, price, bound):
        return bound

    def give_up(self, s):
        return ord("n")

    def chart(self, s):
        return False

    def name(self, game):
        return [ord(c) for c in "Golden"] + [ENTER]

    def replay(self, game):
        return ord("n")

    def startup_keys(self):
        """Instructions, story, score screen, intro, and the key after a story asked for.
        The golden runs have no text files: a "y" pages nothing."""
        return [ord("n"), ord("n"), ord(" "), ord(" "), ord(" ")]


# ----------------------------------------------------------------------------------------
# Logs of what happened


@dataclass
class Panel:
    episode: int  # vuoro + 1 as the panel prints it
    jarniksia: int
    tyytyv: int
    kasseja: int
    kasetteja: int
    rahaa: int


@dataclass
class EpisodeLog:
    game: int
    vuoro: int
    title: str
    header: Panel = None
    buy_price: int = 0
    buy_bound: int = 0
    bought: int = 0
    buy_shown: str = ""
    cola_bound: int = 0
    cola: int = 0
    cola_shown: str = ""
    tyytyv: int = 0
    fan_message: str = None
    fans_change: int = 0
    checks: dict = field(default_factory=dict)  # money at each guarded draw
    market_loss: bool = False
    kiosk_loss: bool = False
    shortage: bool = False
    recorded: bool = False
    ticks: tuple = ()
    plussa: int = 0
    verdict: str = None
    harakiri: bool = False
    after: Panel = None
    sell_sum: float = 0.0
    sell_price: int = 0
    sell_stored: int = 0
    sell_bound: int = 0
    sold: int = 0
    sell_shown: str = ""
    taxi: bool = False
    inflation: bool = False
    give_up_offered: bool = False
    gave_up: bool = False
    no_fans: bool = False
    chart: bool = False
    chart_vuoro: int = 0
    chart_prices: tuple = ()
    end: Panel = None


@dataclass
class GameLog:
    index: int
    sini: tuple = ()
    episodes: list = field(default_factory=list)
    money: int = 0
    vuoro: int = 0
    aborted: bool = False
    verdict: str = None
    qualified: bool = False
    name: bytes = None
    place: int = None
    stone: int = None
    noise: list = None
    names_after: ScoreTable = None
    replay: bool = False


# ----------------------------------------------------------------------------------------
# The run


class Run:
    """One run of the program from start-up to the exit screen."""

    def __init__(self, seed, player, scores_file=None, max_games=10):
        self.rng = Generator(seed)
        self.player = player
        self.script = Script(seed)
        self.table = ScoreTable(scores_file)
        self.table_at_start = self.table.copy()
        self.games = []
        self.vhinnat = [[0] * EPISODES, [0] * EPISODES]  # static storage: zero at start
        self.max_games = max_games
        self.startup_noise = None
        self.play()

    # -- helpers -------------------------------------------------------------------------

    def noise_band(self):
        cells = []
        for _ in range(NOISE_CELLS):
            attr = self.rng.random(128)
            c = self.rng.random(256)
            while c in NOISE_SKIPPED:
                c = self.rng.random(256)
            cells.append((attr, c))
        return cells

    def panel(self):
        return Panel(self.vuoro + 1, self.jarniksia, self.tyytyv, self.kasseja, self.kasetteja,
                     self.rahaa)

    def enter_number(self, decision, bound, note, first_wait=0):
        """Types a decision into the number entry with bounds 0..bound."""
        keys = decision if isinstance(decision, list) else digits(max(0, min(decision, bound)))
        value, used, shown = number_entry(keys, 0, bound)
        if used != len(keys):
            raise ValueError(f"{note}: keys left over after the number entry finished")
        self.script.key(keys[0], wait=first_wait, note=note)
        self.script.keys_of(keys[1:])
        return value, shown

    def any_key(self, note, code=ord(" ")):
        self.script.key(code, note=note)

    # -- start-up --------------------------------------------------------------------------

    def play(self):
        s = self.script
        offers = self.player.startup_keys()
        s.mark("instructions")
        s.key(offers[0], note="instructions offer")
        s.mark("story")
        s.key(offers[1], note="story offer")
        if offers[1] == YES:
            # Without the story file nothing is shown, but a key is still waited for.
            s.mark("after the story")
            s.key(offers[4], note="after the story")
        self.startup_noise = self.noise_band()
        s.mark("startup scores")
        s.key(offers[2], note="score screen")
        s.key(offers[3], note="skips the title animation and the intro")
        for code in self.player.more_keys_in_the_intro():
            s.key(code, note="pressed in the intro too: the key flush takes it")
        self.pending_wait = 100  # the key flush after the intro takes every key due
        game = 0
        while True:
            replay = self.play_game(game)
            game += 1
            if not replay:
                break
            if game >= self.max_games:
                raise ValueError("too many games")
        s.mark("exit")
        self.scores_file = self.table.to_bytes()

    # -- one game ----------------------------------------------------------------------------

    def play_game(self, g):
        rng = self.rng
        log = GameLog(g)
        self.games.append(log)
        self.jarniksia, self.kasseja, self.kasetteja = 3, 10, 0
        self.rahaa, self.tyytyv = 100, 100
        self.sini = [[0, 0], [0, 0]]
        self.sini[0][0] = rng.random(256)
        self.sini[1][0] = rng.random(256)
        self.sini[0][1] = rng.random(45) + 5
        self.sini[1][1] = rng.random(45) + 5
        log.sini = (tuple(self.sini[0]), tuple(self.sini[1]))
        self.vuoro = 0
        self.plussa = 0
        while self.vuoro < EPISODES:
            log.episodes.append(self.play_episode(g))
        return self.end_of_game(log)

    def play_episode(self, g):
        rng, s, p = self.rng, self.script, self.player
        self.sini[0][0] = (self.sini[0][0] + self.sini[0][1]) % 256
        self.sini[1][0] = (self.sini[1][0] + self.sini[1][1]) % 256
        e = EpisodeLog(g, self.vuoro, TITLES[self.vuoro])
        e.header = self.panel()
        k = self.vuoro

        # Before the broadcast.
        hinta = int((rng.random(15) + 10) + 15.0 * math.sin(self.sini[0][0] * math.pi / 256.0))
        self.vhinnat[0][k] = int16(hinta)
        e.buy_price = hinta
        e.buy_bound = self.rahaa // hinta
        s.mark(("buy", g, k))
        decision = p.buy(self, hinta, e.buy_bound)
        # The first key after the intro waits, or the key flush would take it.
        value, shown = self.enter_number(decision, e.buy_bound, f"game {g} episode {k}: buy",
                                         first_wait=self.pending_wait)
        self.pending_wait = 0
        e.bought, e.buy_shown = value, shown
        self.kasseja += value
        self.rahaa -= hinta * value

        if 20 * self.jarniksia <= self.rahaa:
            e.cola_bound = 20
        else:
            e.cola_bound = self.rahaa // self.jarniksia
        s.mark(("cola", g, k))
        e.cola, e.cola_shown = self.enter_number(p.cola(self, e.cola_bound), e.cola_bound,
                                      f"game {g} episode {k}: cola")
        self.rahaa -= self.jarniksia * e.cola
        self.tyytyv += e.cola - 15
        t = self.tyytyv
        e.tyytyv = t
        before = self.jarniksia
        if 95 < t < 105:
            e.fan_message = "content"
        if 105 <= t < 110:
            e.fan_message = "one"
            self.jarniksia += 1
        if 110 <= t < 125:
            e.fan_message = "two"
            self.jarniksia += 2
        if t >= 125:
            e.fan_message = "many"
            self.jarniksia += rng.random(3) + 3
        if 90 < t <= 95 and self.jarniksia > 0:
            e.fan_message = "stingy"
            self.jarniksia -= 1
        if t <= 90:
            if self.jarniksia == 1:
                e.fan_message = "last"
                self.jarniksia -= 1
            elif self.jarniksia == 2:
                e.fan_message = "last two"
                self.jarniksia -= 2
            elif self.jarniksia >= 3:
                e.fan_message = "pair"
                self.jarniksia -= 2
        e.fans_change = self.jarniksia - before

        e.checks["market"] = self.rahaa
        if self.rahaa > 1 and rng.random(10) == 0:
            e.market_loss = True
            self.rahaa -= 1
        e.checks["kiosk"] = self.rahaa
        if self.rahaa > 100 and rng.random(80) == 0:
            e.kiosk_loss = True
            self.rahaa -= 100

        self.kasetteja += self.jarniksia
        self.kasseja -= self.jarniksia
        if self.kasseja < 0:
            e.shortage = True
            self.kasetteja += self.kasseja
            self.kasseja = 0
        s.mark(("before key", g, k))
        self.any_key(f"game {g} episode {k}: end of the phase before the broadcast")

        # The recording.
        self.plussa = 0
        if self.jarniksia > 0:
            self.recording(e, g, k)

        # After the broadcast.
        e.after = self.panel()
        e.sell_sum = (rng.random(20) + 20) + 20.0 * math.sin(
            self.sini[1][0] * math.pi / 256.0) + self.plussa
        hinta = int(e.sell_sum)
        self.vhinnat[1][k] = int16(hinta - self.plussa)
        e.sell_stored = self.vhinnat[1][k]
        if hinta < 1:
            hinta = 1
        e.sell_price = hinta
        e.sell_bound = self.kasetteja
        s.mark(("sell", g, k))
        decision = p.sell(self, hinta, e.sell_bound)
        # After a recording the first key waits out the rest of its ticks, which would
        # take it as a late press.
        e.sold, e.sell_shown = self.enter_number(
            decision, e.sell_bound, f"game {g} episode {k}: sell",
            first_wait=2000 if e.recorded else 0)
        self.kasetteja -= e.sold
        self.rahaa += hinta * e.sold

        e.checks["taxi"] = self.rahaa
        if self.rahaa > 50 and rng.random(80) == 0:
            e.taxi = True
            self.rahaa -= 50
            s.mark(("taxi", g, k))
            self.any_key(f"game {g} episode {k}: taxi", ord("t"))
        e.checks["inflation"] = self.rahaa
        if self.rahaa > 150 and rng.random(80) == 0:
            e.inflation = True
            self.rahaa //= 2
            s.mark(("inflation", g, k))
            self.any_key(f"game {g} episode {k}: inflation", ord("i"))

        if self.rahaa < 10 and self.vuoro != 21 and self.kasseja == 0 and self.kasetteja == 0:
            e.give_up_offered = True
            s.mark(("give up", g, k))
            answer = p.give_up(self)
            s.key(answer, note=f"game {g} episode {k}: give up?")
            if answer == YES:
                e.gave_up = True
                self.rahaa = -1
                self.vuoro += EARLY_END
        if self.jarniksia == 0 and self.vuoro != 21:
            e.no_fans = True
            if not e.gave_up:
                self.vuoro += EARLY_END
        s.mark(("chart offer", g, k))
        if p.chart(self):
            e.chart = True
            e.chart_vuoro = self.vuoro
            shown_up_to = self.vuoro - EARLY_END if self.vuoro > 40 else self.vuoro
            e.chart_prices = (tuple(self.vhinnat[0][: shown_up_to + 1]),
                              tuple(self.vhinnat[1][: shown_up_to + 1]))
            s.key(YES, note=f"game {g} episode {k}: the chart")
            s.mark(("chart", g, k))
            self.any_key(f"game {g} episode {k}: leave the chart")
        else:
            s.key(ord("n"), note=f"game {g} episode {k}: no chart")
        self.vuoro += 1
        e.end = self.panel()
        return e

    def recording(self, e, g, k):
        s = self.script
        e.recorded = True
        ticks = tuple(self.player.recording(self))
        if any(not 1 <= m <= TICKS for m in ticks) or list(ticks) != sorted(set(ticks)):
            raise ValueError(f"bad ticks {ticks}")
        e.ticks = ticks
        s.mark(("ready", g, k))
        s.key(ord("r"), note=f"game {g} episode {k}: ready to record")
        previous = 1  # the ready key is read just as tick 1 is about to poll
        early = 0 if self.player.keys_on_the_tick(self) else TICK_MS // 2
        for m in ticks:
            # Each key arrives half a tick before the poll of its tick (tick 1: at once), or
            # at the very moment of that poll.
            wait = max(0, TICK_MS * (m - previous) - early)
            s.key(ord("k"), wait=wait, note=f"recording key for tick {m}")
            previous = m
        e.plussa, e.verdict = recording_result(ticks)
        self.plussa = e.plussa
        if e.verdict == "harakiri":
            e.harakiri = True
            self.jarniksia -= 1

    # -- end of game -------------------------------------------------------------------------

    def end_of_game(self, log):
        rng, s, p = self.rng, self.script, self.player
        g = log.index
        log.money = self.rahaa
        log.vuoro = self.vuoro
        log.aborted = self.vuoro > 40
        if not log.aborted:
            log.verdict = "puolijumala" if rng.random(2) == 1 else "perseesta"
        log.qualified = self.table.qualifies(self.rahaa, log.aborted)
        s.mark(("end", g))
        if log.qualified:
            keys = p.name(g)
            log.name, used = name_entry(keys)
            if used != len(keys):
                raise ValueError("keys left over after the name entry finished")
            s.keys_of(keys, f"game {g}: name")
            log.place = self.table.insert(log.name, self.rahaa)
            s.mark(("stone text", g))
            self.any_key(f"game {g}: see the stone")
            log.stone = rng.random(8)
            s.mark(("stone", g))
            self.any_key(f"game {g}: leave the stone")
        else:
            self.any_key(f"game {g}: the silent wait")
        log.noise = self.noise_band()
        log.names_after = self.table.copy()
        s.mark(("replay", g))
        answer = p.replay(g)
        s.key(answer, note=f"game {g}: play again?")
        log.replay = answer == YES
        return log.replay
