"""Expected screens: grids of (character, attribute) cells, None where a cell is not judged.

Rows and columns are 1-based here, as the console counts them.
"""

import model
import pictures
import texts
from texts import T

COLUMNS = 80
FIGURE_COLUMN = 51  # the number entry's figure covers columns 51..80 of every row


# Where a text has room, as the rules place it: a line must not run under the figure, and
# a line that ends in "\n\r" or waits for a key must not reach the 80th column, which moves
# the cursor on by itself (an empty row, or a scrolled screen).
class LayoutError(AssertionError):
    pass


def fits_beside_figure(text, col=1):
    if col + len(text) > FIGURE_COLUMN:
        raise LayoutError(f"{text!r} runs under the figure at column {FIGURE_COLUMN}")


def beside_figure(grid, col, row, text, attr):
    fits_beside_figure(text, col)
    grid.text(col, row, text, attr)


def within_row(text):
    if len(text) >= COLUMNS:
        raise LayoutError(f"{text!r} reaches the 80th column")
    return text


class Grid:
    def __init__(self, rows, fill=None):
        self.rows = rows
        self.cells = [[fill] * COLUMNS for _ in range(rows)]

    def put(self, col, row, char, attr):
        self.cells[row - 1][col - 1] = (char, attr)

    def text(self, col, row, text, attr):
        """Text printed with no wrap; attr None leaves the colour unjudged."""
        for i, b in enumerate(model.cp437(text)):
            self.put(col + i, row, b, attr)

    def line(self, row, text, attr):
        """A row that holds this text and blanks after it."""
        self.blank(1, row, COLUMNS, row)
        self.text(1, row, text, attr)

    def blank(self, col1, row1, col2, row2, attr=None):
        self.fill(col1, row1, col2, row2, (32, attr))

    def fill(self, col1, row1, col2, row2, cell):
        for r in range(row1, row2 + 1):
            self.cells[r - 1][col1 - 1 : col2] = [tuple(cell)] * (col2 - col1 + 1)

    def forget(self, col1, row1, col2, row2):
        for r in range(row1, row2 + 1):
            self.cells[r - 1][col1 - 1 : col2] = [None] * (col2 - col1 + 1)


def differences(grid, cells, limit=12):
    """Where the program's cells (160 bytes a row) differ from the grid."""
    found = []
    rows = len(cells) // 160
    if rows != grid.rows:
        return [f"the screen has {rows} rows, expected {grid.rows}"]
    for r in range(grid.rows):
        for c in range(COLUMNS):
            want = grid.cells[r][c]
            if want is None:
                continue
            char, attr = cells[r * 160 + 2 * c], cells[r * 160 + 2 * c + 1]
            if char != want[0] or (want[1] is not None and attr != want[1]):
                found.append(f"row {r + 1} column {c + 1}: got ({char}, {attr}), expected {want}")
                if len(found) >= limit:
                    return found
    return found


def row_text(cells, row, col1=1, col2=COLUMNS):
    """The text of a row, 1-based, as Unicode."""
    start = (row - 1) * 160
    return bytes(cells[start + 2 * (c - 1)] for c in range(col1, col2 + 1)).decode("cp437")


def screen_text(cells):
    """The whole screen as one Unicode string, rows joined without line ends: text that
    wraps at the right edge reads on."""
    return bytes(cells[0::2]).decode("cp437")


# ----------------------------------------------------------------------------------------
# Start-up, in the 80 x 25 mode


def startup_offers(answered):
    """The screen of start-up while an offer waits: answered = offers already answered."""
    g = Grid(25)
    g.blank(1, 1, COLUMNS, 25)
    first, second, last = T["poem"]
    g.text(1, 1, first, 15)
    g.text(1, 2, second, 15)
    dots = last + "." * 64
    g.text(1, 3, dots[:COLUMNS], 15)
    g.text(1, 4, dots[COLUMNS:], 15)
    g.text(1, 5, T["instructions offer"], 15)
    g.text(1, 6, "==>", 15)
    if answered >= 1:
        g.text(1, 7, T["story offer"], 15)
        g.text(1, 8, "==>", 15)
    return g


# ----------------------------------------------------------------------------------------
# The status panel and the phases


def panel(grid, first_row, p, attr):
    values = {k: getattr(p, k) for k in ("episode", "jarniksia", "tyytyv", "kasseja", "kasetteja",
                                         "rahaa")}
    for i, line in enumerate(T["panel"]):
        beside_figure(grid, 1, first_row + i, line.format(**values), attr)


def with_figure(grid):
    """The text columns left of the figure are blank unless written; the figure covers the
    rest."""
    space = (32, None)
    for row in grid.cells:
        row[: FIGURE_COLUMN - 1] = [space if c is None else c for c in row[: FIGURE_COLUMN - 1]]
    grid.fill(FIGURE_COLUMN, 1, COLUMNS, grid.rows, pictures.cell(pictures.FIGURE))
    return grid


def buy_prompt(e):
    """The screen while the purchase is being asked."""
    g = Grid(50)
    label = T["episode"]
    beside_figure(g, 1, 1, label, 15)
    beside_figure(g, len(label) + 1, 1, e.title, 14)
    panel(g, 3, e.header, 11)
    beside_figure(g, 1, 11, T["before"], 4)
    beside_figure(g, 1, 12, T["buy"].format(e.buy_price), 15)
    g.text(1, 13, f"(0-{e.buy_bound})==>▄", 15)
    return with_figure(g)


def before_broadcast_end(e, figure_drawn):
    """The screen at the key wait that ends the phase before the broadcast. The figure is
    there only when a number entry of this screen waited for its first key: keys already
    waiting are read before any step is drawn."""
    g = buy_prompt(e)
    g.line(13, f"(0-{e.buy_bound})==>{e.buy_shown}", 15)
    g.line(14, T["cola"], 15)
    fits_beside_figure(T["cola"])
    g.line(15, f"(0-{e.cola_bound})==>{e.cola_shown}", 15)
    if figure_drawn:
        g.fill(FIGURE_COLUMN, 1, COLUMNS, 15, pictures.cell(pictures.FIGURE))
    else:
        g.blank(FIGURE_COLUMN, 1, COLUMNS, 15)
    row = 16
    g.blank(1, row, COLUMNS, 50)
    if e.fan_message:
        g.text(1, row, T["fans"][e.fan_message], 15)
    for happened, text in ((e.market_loss, T["market loss"]), (e.kiosk_loss, T["kiosk loss"]),
                           (e.shortage, T["shortage"])):
        if happened:
            g.text(1, row + 1, text, 15)
            row += 2
    return g


def verdict_lines(e):
    return [line.format(e.plussa) for line in T["verdicts"][e.verdict]]


def sell_prompt(e):
    """The screen while the sale is being asked, after a recording."""
    g = Grid(50)
    beside_figure(g, 1, 4, T["quality"], 15)
    for i, line in enumerate(verdict_lines(e)):
        # The one Finnish verdict too long for its place runs under the figure.
        if texts.LANG != "fi":
            fits_beside_figure(line)
        g.text(1, 5 + i, line[: FIGURE_COLUMN - 1], 15)
    panel(g, 8, e.after, 9)
    beside_figure(g, 1, 16, T["after"], 4)
    beside_figure(g, 1, 17, T["sell"].format(e.sell_price), 15)
    g.text(1, 18, f"(0-{e.sell_bound})==>▄", 15)
    return with_figure(g)


def after_sale(e):
    """The screen at the chart offer of an episode with a recording and no early end."""
    g = sell_prompt(e)
    g.line(18, f"(0-{e.sell_bound})==>{e.sell_shown}", 15)
    g.fill(FIGURE_COLUMN, 18, COLUMNS, 18, pictures.cell(pictures.FIGURE))
    row = 19
    g.blank(1, row, COLUMNS, 50)
    for happened, text in ((e.taxi, T["taxi"]), (e.inflation, T["inflation"])):
        if happened:
            g.text(1, row, within_row(text), 15)
            row += 1
    g.text(1, row, within_row(T["chart offer"]), 15)
    return g


# ----------------------------------------------------------------------------------------
# The recording


def recording(ticks, m):
    """The screen when tick m polls for a key, the keys taken at `ticks`: the track has a cell
    for each tick before, white where a tick took the start or the end key, red between
    them, red shade elsewhere. The figure's frames are not judged."""
    g = Grid(50)
    g.blank(1, 1, COLUMNS, 50)
    for i, line in enumerate(T["ready"]):
        g.text(1, 1 + i, within_row(line), 15)
    g.text(10, 5, "│", 15)
    g.text(70, 5, "│", 15)
    start, end = T["marks"]
    g.text(7, 6, start, 15)
    g.text(67, 6, end, 15)
    keys = 0
    for t in range(1, m):
        if t in ticks[:2]:
            keys += 1
            g.put(t, 4, 219, 15)
        else:
            g.put(t, 4, 219 if keys == 1 else 176, 4)
    if m > 1:
        g.forget(26, 31, 55, 50)
    return g


# ----------------------------------------------------------------------------------------
# The price chart


def chart(buy_prices, sell_prices):
    g = Grid(50)
    g.fill(1, 1, 80, 50, pictures.cell(pictures.CHART))
    for k in range(13):
        g.text(1, 1 + 4 * k, f"{60 - 4 * k:2d} ──" + "─" * 74, 15)
    g.text(55, 50, "██ ", 12)
    # The legend's words have room up to its second block, and after it up to column 79:
    # the 80th column of the last row would scroll the screen.
    assert len(T["empty legend"]) == 10 and len(T["full legend"]) <= 9, "the chart legend"
    g.text(58, 50, T["empty legend"], 15)
    g.text(68, 50, "██ ", 9)
    g.text(71, 50, T["full legend"], 15)
    for j, (buy, sell) in enumerate(zip(buy_prices, sell_prices)):
        for r in range(1, 50):
            if buy >= 61 - r:
                g.put(7 + 3 * j, r, 219, 12)
            if sell >= 61 - r:
                g.put(8 + 3 * j, r, 219, 9)
    return g


# ----------------------------------------------------------------------------------------
# The score screen and the stone


def score_screen(table, noise):
    """Rows 1..49 of the score screen; row 50 is left as it was."""
    g = Grid(50)
    g.fill(1, 1, 80, 49, pictures.cell(pictures.SCORES))
    for i, (attr, char) in enumerate(noise):
        g.put(21 + i % model.NOISE_COLUMNS, 14 + i // model.NOISE_COLUMNS, char, attr)
    g.blank(23, 16, 56, 35, 15)
    box = Cursor(g, 23, 16, 56, 35)
    for i in range(10):
        box.write(f"  {i + 1:2d}. ".encode())
        name = table.shown_name(i)
        # The file's default name is shown in the language of the run.
        shown = model.cp437(T["default name"]) if name == model.cp437(model.DEFAULT_NAME) else (
            b" " + name + b" ")
        box.write(shown)
        box.goto(27, 2 * i + 1)
        box.write(str(table.money[i]).encode())
        if i != 9:
            box.write(b"\n\r\n\r")
    return g


class Cursor:
    """The console's cursor in a window, for text that may reach the right edge: writing
    the last column moves it to the start of the next row at once."""

    def __init__(self, grid, left, top, right, bottom):
        self.grid, self.left, self.top = grid, left, top
        self.width, self.height = right - left + 1, bottom - top + 1
        self.x, self.y = 1, 1

    def goto(self, x, y):
        self.x, self.y = x, y

    def down(self):
        self.y += 1
        if self.y > self.height:
            raise ValueError("the model does not scroll windows")

    def write(self, data, attr=15):
        for b in data:
            if b == 10:
                self.down()
            elif b == 13:
                self.x = 1
            else:
                self.grid.put(self.left + self.x - 1, self.top + self.y - 1, b, attr)
                self.x += 1
                if self.x > self.width:
                    self.x = 1
                    self.down()


def replay_prompt(table, noise):
    """The score screen moved up two rows by the replay prompt on the bottom row."""
    shown = score_screen(table, noise)
    g = Grid(50)
    g.cells[0:47] = shown.cells[2:49]
    g.blank(1, 49, 80, 49)
    g.text(1, 50, within_row(T["replay"]), 15)
    g.blank(len(T["replay"]) + 1, 50, 80, 50)
    return g


def stone(s):
    g = Grid(50)
    g.blank(1, 1, 80, 50, 15)
    g.fill(21, 6, 60, 45, pictures.cell(pictures.STONE + s))
    return g


def stone_text():
    g = Grid(50)
    g.blank(1, 1, 80, 50, 15)
    for i, line in enumerate(T["stone"]):
        g.text(1, 1 + i, within_row(line), 15)
    return g


def end_lines(log):
    """The first rows of the end-of-game screen, up to the verdict."""
    lines = []
    if log.money >= 0:
        lines.append(within_row(T["money"].format(log.money)))
    note = T["aborted"] if log.aborted else ""
    lines.append(within_row(note + T["verdict"] + T["ratings"][log.verdict]))
    return lines
