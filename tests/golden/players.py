"""The players of the golden runs: the decisions of each scenario."""

import model
from model import BACKSPACE, ENTER, YES

# Recordings of every grade: perfect, near, normal, second-rate, harakiri, the start key only,
# no key, two keys at once at the ready prompt, a late third key, and a wide miss.
RECORDINGS = [(10, 70), (11, 70), (12, 71), (13, 72), (10, 70), (13, 73), (10,), (),
              (1, 70), (9, 70, 75), (10, 69), (11, 71), (30, 40), (10, 79), (79,), (9, 71)]


def keys(text):
    return [ord(c) for c in text]


class Trader(model.Player):
    """Buys when empties run short and cheaply, keeps the fans fed, sells high."""

    def buy(self, s, price, bound):
        if s.vuoro >= 20:
            return 0
        target = s.jarniksia * (3 if price <= 22 else 1)
        reserve = 20 * (s.jarniksia + 3)
        return max(0, min(target - s.kasseja, (s.rahaa - reserve) // price))

    def cola(self, s, bound):
        if s.vuoro == 2:
            # A lone 0 refuses every further digit; a backspace clears it.
            return keys("05") + [BACKSPACE] + keys("20") + [ENTER]
        if s.vuoro == 12:
            return [ENTER]  # a bare Enter is 0
        if s.vuoro < 6:
            return 20  # up to the top band, where several fans join at once
        return 20 if s.tyytyv < 115 else 15 if s.tyytyv < 127 else 10

    def recording(self, s):
        if s.vuoro >= 20:
            return (10, 70)
        return RECORDINGS[s.vuoro % len(RECORDINGS)]

    def keys_on_the_tick(self, s):
        return s.vuoro in (10, 15)

    def sell(self, s, price, bound):
        if s.vuoro == 20:
            # A digit that would pass the bound is refused; a backspace takes one back.
            return keys(str(bound) + "9") + [BACKSPACE] + keys(str(bound)[-1]) + [ENTER]
        if s.vuoro >= 20 or price >= 50:
            return bound
        if price >= 38:
            return bound // 2
        return 0

    def chart(self, s):
        return s.vuoro in (7, 21)

    def name(self, game):
        # One key too many (19 characters fit), a backspace, then the rest.
        return keys("Golden Trader") + [ord("x"), BACKSPACE] + keys(" of VHS tapes") + [ENTER]


class GivesUp(model.Player):
    """Spends everything on cola, records nothing so that a tape sells for a cent, declines
    the first offer to give up with "Y" and gives up at the next one."""

    def __init__(self):
        self.offers = 0

    def startup_keys(self):
        return [ord("Y"), ord("Y"), ord(" "), ord(" "), ord(" ")]

    def cola(self, s, bound):
        return bound

    def recording(self, s):
        return ()

    def give_up(self, s):
        self.offers += 1
        return ord("Y") if self.offers == 1 else YES

    def chart(self, s):
        return s.vuoro > 40


class Stingy(model.Player):
    """Gives no cola until the fans have left. Asks for both texts, which are missing."""

    def startup_keys(self):
        return [YES, YES, ord(" "), ord(" "), ord("z")]

    def cola(self, s, bound):
        return 0

    def chart(self, s):
        return s.vuoro > 40


class TwoGames(model.Player):
    """Plays twice. The second game loses its last fans in the last episode, which still
    finishes the game."""

    def __init__(self, replay_keys=(YES, ord("Y"))):
        self.replay_keys = replay_keys
        self.game = 0

    def buy(self, s, price, bound):
        if s.vuoro >= 20:
            return 0
        return max(0, min(s.jarniksia - s.kasseja, (s.rahaa - 60) // price))

    def cola(self, s, bound):
        if len(s.games) == 2 and s.vuoro == 20:
            return 10
        if len(s.games) == 2 and s.vuoro == 21:
            return 0
        return 15

    def recording(self, s):
        return (10, 70) if s.vuoro % 3 else (11, 71)

    def more_keys_in_the_intro(self):
        return [ord("a"), ord("5"), model.ENTER]

    def chart(self, s):
        return len(s.games) == 2 and s.vuoro == 2

    def sell(self, s, price, bound):
        return bound if price >= 45 or s.vuoro == 21 else 0

    def name(self, game):
        return keys(["First", "Second"][game]) + [ENTER]

    def replay(self, game):
        return self.replay_keys[game]


class Steady(model.Player):
    """A plain game: the same cola, buys what the fans need, sells when the price is fair."""

    def __init__(self, names, replays):
        self.names = names
        self.replays = replays

    def buy(self, s, price, bound):
        if s.vuoro >= 21:
            return 0
        return max(0, min(s.jarniksia - s.kasseja, (s.rahaa - 60) // price))

    def recording(self, s):
        return (10, 70)

    def sell(self, s, price, bound):
        return bound if price >= 40 or s.vuoro == 21 else 0

    def name(self, game):
        return self.names[game]

    def replay(self, game):
        return self.replays[game]


class Steerer(model.Player):
    """Plays plainly, but in chosen episodes steers the money onto the exact amount at which
    a guarded draw must not be made: 1 cent at the market, 100 at the kiosk, 50 and 150 at
    the two events after the sale. It looks ahead at the generator to know whether the
    market loss strikes."""

    TARGETS = {5: ("inflation", 150), 8: ("kiosk", 100), 11: ("taxi", 50), 14: ("market", 1)}

    def __init__(self):
        self.plan = None  # the cola chosen together with the purchase

    def buy(self, s, price, bound):
        self.plan = None
        target = self.TARGETS.get(s.vuoro)
        if target:
            for b in range(bound + 1):
                for c in sorted(range(21), key=lambda c: abs(c - 16)):
                    if self.lands(s, price, b, c, *target):
                        self.plan = (target[0], c)
                        return b
        return max(0, min(s.jarniksia * 2 - s.kasseja, (s.rahaa - 80) // price))

    def lands(self, s, price, b, c, check, amount):
        money = s.rahaa - price * b
        bound = 20 if 20 * s.jarniksia <= money else money // s.jarniksia
        if c > bound:
            return False
        money -= s.jarniksia * c
        peek = model.Generator(s.rng.state)
        if s.tyytyv + c - 15 >= 125:
            peek.random(3)
        if check == "market":
            return money == amount
        if money > 1 and peek.random(10) == 0:
            money -= 1
        if check == "kiosk":
            return money == amount
        if money > 100 and peek.random(80) == 0:
            return False
        return money == amount  # the sale sells nothing: the money reaches the events as is

    def cola(self, s, bound):
        if self.plan:
            return self.plan[1]
        return 16 if s.tyytyv < 104 else 15

    def sell(self, s, price, bound):
        if self.plan and self.plan[0] in ("taxi", "inflation"):
            return 0
        return bound if price >= 40 or s.vuoro == 21 else 0
