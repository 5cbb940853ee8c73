"""The game as `cmake --install` lays it out, under a temporary prefix, played headless.

    python3 test_installed.py --cmake CMAKE --build BUILD_DIR --version X.Y.Z [unittest options]

HOME and XDG_DATA_HOME point into a scratch folder of each test, and the runs start in an
empty folder: the installed game must find its data beside itself and write the score list
in the player's folder and nowhere else.
"""

import gzip
import os
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import unittest
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from skipping import missing, run_unittest  # noqa: E402

sys.dont_write_bytecode = True

CMAKE = None
BUILD = None
VERSION = None
SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")


def data_files():
    """The pictures and the texts, with those of every language of po/LINGUAS that has its own."""
    names = ["GFX.PZX", "GFX2.PZX", "KHUMA.DOC", "TARINA.TXT"]
    with open(os.path.join(SOURCE, "po", "LINGUAS"), encoding="utf-8") as f:
        codes = [code for line in f for code in line.split("#", 1)[0].split()]
    for code in codes:
        for name in (f"KHUMA.{code.upper()}.DOC", f"TARINA.{code.upper()}.TXT"):
            if os.path.exists(os.path.join(SOURCE, "texts", name + ".utf8")):
                names.append(name)
    return names


DATA = data_files()
DESKTOP_ID = "example.kasettihuma.kasettihuma"
ICON_SIZES = [16, 24, 32, 48, 64, 128, 256]


def short_game():
    """Both offers declined, one game to its early end, the replay declined: the exit saves."""
    keys = "seed 42\nkey n\nkey n\nkey x\nwait 300\nkey x\n"
    keys += "wait 2000\nkey enter\n" * 12
    return keys + "wait 2000\nkey n\n"


def default_table():
    name = " - Ei Yksikään -".encode("cp437")
    return (name.ljust(20, b"\0") + b"\0" * 4) * 10


def watches_sigterm(pid):
    """True once the process has SIGTERM blocked: the window's signal watch is in place."""
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("SigBlk:"):
                return (int(line.split()[1], 16) >> (signal.SIGTERM - 1)) & 1 == 1
    return False


def tree(root):
    """Every path under root with its size and modification time, to see what a run touched."""
    found = {}
    for folder, dirs, files in os.walk(root):
        for name in dirs + files:
            path = os.path.join(folder, name)
            st = os.lstat(path)
            found[os.path.relpath(path, root)] = (st.st_size, st.st_mtime_ns)
    return found


def read_indexed_png(path):
    """Width, height, rows of palette indices and the tRNS alphas of an 8-bit palette PNG."""
    with open(path, "rb") as f:
        data = f.read()
    pos, idat, alpha = 8, b"", b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert (depth, colour) == (8, 3), "not an 8-bit palette PNG"
        elif kind == b"IDAT":
            idat += body
        elif kind == b"tRNS":
            alpha = body
        pos += 12 + length
    raw, rows, prior = zlib.decompress(idat), [], bytes(width)
    for y in range(height):
        line = raw[y * (width + 1):(y + 1) * (width + 1)]
        kind, row = line[0], bytearray(line[1:])
        for x in range(width):
            a = row[x - 1] if x else 0
            b, c = prior[x], prior[x - 1] if x else 0
            if kind == 1:
                row[x] = (row[x] + a) & 255
            elif kind == 2:
                row[x] = (row[x] + b) & 255
            elif kind == 3:
                row[x] = (row[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                row[x] = (row[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(row))
        prior = row
    return width, height, rows, alpha


class Installed(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.mkdtemp(prefix="kh-install-")
        self.addCleanup(shutil.rmtree, self.scratch)
        self.prefix = os.path.join(self.scratch, "prefix")
        subprocess.run([CMAKE, "--install", BUILD, "--prefix", self.prefix], check=True,
                       stdout=subprocess.DEVNULL)
        self.home = self.folder("home")
        self.xdg = os.path.join(self.home, "xdg")
        self.cwd = self.folder("empty")
        self.keys = os.path.join(self.scratch, "short.keys")
        with open(self.keys, "w", encoding="utf-8") as f:
            f.write(short_game())

    def folder(self, name):
        path = os.path.join(self.scratch, name)
        os.makedirs(path)
        return path

    def game(self, prefix=None):
        return os.path.join(prefix or self.prefix, "games", "kasettihuma")

    def data_dir(self, prefix=None):
        return os.path.join(prefix or self.prefix, "share", "games", "kasettihuma")

    def run_game(self, *args, cwd=None, prefix=None, xdg=True):
        env = dict(os.environ, HOME=self.home)
        env.pop("XDG_DATA_HOME", None)
        if xdg:
            env["XDG_DATA_HOME"] = self.xdg
        return subprocess.run([self.game(prefix), *args], cwd=cwd or self.cwd, env=env,
                              capture_output=True, timeout=120)

    def play(self, *args, **kw):
        return self.run_game("--headless", "--keys", self.keys, *args, **kw)

    def test_layout(self):
        want = ["games/kasettihuma", "bin/kasettihuma-pzx",
                "libexec/kasettihuma/kasettihuma-window",
                "share/man/man6/kasettihuma.6.gz", "share/man/man1/kasettihuma-pzx.1.gz",
                f"share/applications/{DESKTOP_ID}.desktop",
                f"share/metainfo/{DESKTOP_ID}.metainfo.xml"]
        want += [f"share/doc/{part}/{name}" for part in ("kasettihuma", "kasettihuma-window")
                 for name in ("copyright", "changelog.gz")]
        want += [f"share/games/kasettihuma/{name}" for name in DATA]
        want += [f"share/icons/hicolor/{s}x{s}/apps/kasettihuma.png" for s in ICON_SIZES]
        files = {p for p, _ in tree(self.prefix).items()
                 if os.path.isfile(os.path.join(self.prefix, p))}
        self.assertEqual(files, set(want))
        for name in ("games/kasettihuma", "bin/kasettihuma-pzx"):
            self.assertTrue(os.access(os.path.join(self.prefix, name), os.X_OK), name)
        # The pages name the data folder of the prefix they were installed under, and carry
        # the version and the day of the changelog's newest entry.
        with open(os.path.join(SOURCE, "packaging/changelog"), encoding="utf-8") as f:
            newest = f.read().split("\n\n -- ", 1)[1].split("\n", 1)[0]
        day = time.strftime("%Y-%m-%d", time.strptime(newest.split(">  ")[1][5:16], "%d %b %Y"))
        for page, head in (("man6/kasettihuma.6.gz", ".TH KASETTIHUMA 6"),
                           ("man1/kasettihuma-pzx.1.gz", ".TH KASETTIHUMA-PZX 1")):
            with gzip.open(os.path.join(self.prefix, "share/man", page), "rt") as f:
                text = f.read()
            self.assertTrue(text.startswith(f'{head} "{day}" "kasettihuma {VERSION}"'), page)
            self.assertNotRegex(text, "@[A-Z_]+@", "an unreplaced placeholder")
            self.assertIn(self.data_dir(), text, page)
        for size in ICON_SIZES:
            path = os.path.join(self.prefix, f"share/icons/hicolor/{size}x{size}/apps",
                                "kasettihuma.png")
            with open(path, "rb") as f:
                head = f.read(33)
            self.assertEqual(head[:8], b"\x89PNG\r\n\x1a\n")
            self.assertEqual(struct.unpack(">II", head[16:24]), (size, size))

    def test_menu_entry_and_metainfo_validate(self):
        reason = missing("desktop-file-validate", "appstreamcli")
        if reason:
            self.skipTest(reason)
        desktop = os.path.join(self.prefix, "share/applications", f"{DESKTOP_ID}.desktop")
        metainfo = os.path.join(self.prefix, "share/metainfo", f"{DESKTOP_ID}.metainfo.xml")
        r = subprocess.run(["desktop-file-validate", desktop], capture_output=True, text=True)
        self.assertEqual((r.returncode, r.stdout + r.stderr), (0, ""))
        r = subprocess.run(["appstreamcli", "validate", "--no-net", metainfo],
                           capture_output=True, text=True)
        self.assertEqual(r.returncode, 0, r.stdout + r.stderr)

    def test_menu_entry_and_metainfo_match_the_window_and_the_changelog(self):
        desktop = os.path.join(self.prefix, "share/applications", f"{DESKTOP_ID}.desktop")
        metainfo = os.path.join(self.prefix, "share/metainfo", f"{DESKTOP_ID}.metainfo.xml")
        with open(desktop, encoding="utf-8") as f:
            entry = dict(line.rstrip("\n").split("=", 1) for line in f if "=" in line)
        self.assertEqual(entry["Exec"], "kasettihuma --window")
        self.assertEqual(entry["Icon"], "kasettihuma")
        # The window's class, which desktops match against the entry.
        self.assertEqual(entry["StartupWMClass"], DESKTOP_ID)
        # Named and told in Finnish and in every language the game speaks.
        with open(os.path.join(SOURCE, "po/LINGUAS"), encoding="utf-8") as f:
            languages = ["fi"] + [w for line in f if not line.startswith("#") for w in line.split()]
        for lang in languages:
            for key in ("Name", "Comment"):
                self.assertTrue(entry.get(f"{key}[{lang}]"), f"{key}[{lang}]")
        with open(metainfo, encoding="utf-8") as f:
            text = f.read()
        # A release for every entry of the changelog, the newest first.
        with open(os.path.join(SOURCE, "packaging/changelog"), encoding="utf-8") as f:
            versions = [line.split("(")[1].split(")")[0] for line in f
                        if line.startswith("kasettihuma (")]
        self.assertEqual(versions[0], VERSION)
        releases = [part.split('"')[0] for part in text.split('<release version="')[1:]]
        self.assertEqual(releases, versions)
        self.assertIn(f"<launchable type=\"desktop-id\">{DESKTOP_ID}.desktop</launchable>", text)

    def test_icons_are_drawn_on_a_clear_ground(self):
        for size in ICON_SIZES:
            path = os.path.join(self.prefix, f"share/icons/hicolor/{size}x{size}/apps",
                                "kasettihuma.png")
            width, height, rows, alpha = read_indexed_png(path)
            self.assertEqual((width, height), (size, size))
            seen = lambda x, y: rows[y][x] >= len(alpha) or alpha[rows[y][x]] > 0
            for x, y in ((0, 0), (size - 1, 0), (0, size - 1), (size - 1, size - 1)):
                self.assertFalse(seen(x, y), f"{size}: corner {x},{y} is not see-through")
            # The cassette: its label in the middle of the upper half, opaque.
            self.assertTrue(seen(size // 2, size * 3 // 10), f"{size}: no label")
            shown = sum(seen(x, y) for y in range(size) for x in range(size)) / size ** 2
            self.assertTrue(0.4 < shown < 0.8, f"{size}: {shown:.2f} of the icon is drawn")

    def test_plays_from_an_empty_folder_and_keeps_scores_in_the_players_folder(self):
        before = tree(self.prefix)
        r = self.play()
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertEqual(r.stderr, b"")
        folder = os.path.join(self.xdg, "kasettihuma")
        with open(os.path.join(folder, "SCORES.DAT"), "rb") as f:
            self.assertEqual(f.read(), default_table())
        self.assertEqual(os.stat(folder).st_mode & 0o777, 0o700)
        self.assertEqual(sorted(tree(self.home)),
                         ["xdg", "xdg/kasettihuma", "xdg/kasettihuma/SCORES.DAT"])
        self.assertEqual(tree(self.cwd), {})
        self.assertEqual(tree(self.prefix), before, "the installed tree was written")

    def test_without_xdg_data_home_the_list_goes_under_home(self):
        r = self.play(xdg=False)
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertEqual(sorted(tree(self.home)),
                         [".local", ".local/share", ".local/share/kasettihuma",
                          ".local/share/kasettihuma/SCORES.DAT"])

    def test_a_moved_install_finds_its_own_data(self):
        moved = os.path.join(self.scratch, "elsewhere", "kh")
        os.makedirs(os.path.dirname(moved))
        os.rename(self.prefix, moved)
        r = self.run_game("--help", prefix=moved)
        self.assertEqual(r.returncode, 0)
        self.assertIn(f"this run reads them from {self.data_dir(moved)}\n", r.stdout.decode())
        self.assertEqual(self.play(prefix=moved).returncode, 0)

    def test_started_inside_the_data_folder_it_writes_nothing_there(self):
        before = tree(self.prefix)
        r = self.play(cwd=self.data_dir())
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertEqual(tree(self.prefix), before)
        self.assertTrue(os.path.exists(os.path.join(self.xdg, "kasettihuma", "SCORES.DAT")))

    def test_data_in_the_current_folder_keep_the_list_beside_them(self):
        for name in DATA:
            shutil.copy(os.path.join(self.data_dir(), name), self.cwd)
        r = self.play()
        self.assertEqual(r.returncode, 0, r.stderr)
        with open(os.path.join(self.cwd, "SCORES.DAT"), "rb") as f:
            self.assertEqual(f.read(), default_table())
        self.assertEqual(tree(self.home), {})

    def test_options_for_other_places(self):
        mine = os.path.join(self.scratch, "mine.dat")
        r = self.play("--scores", mine)
        self.assertEqual(r.returncode, 0, r.stderr)
        with open(mine, "rb") as f:
            self.assertEqual(f.read(), default_table())
        self.assertEqual(tree(self.home), {})
        for args, says in ((["--data-dir", "nowhere"], "no such directory"),
                           (["--data-dir", self.keys], "not a directory"),
                           (["--data-dir", self.home], "no GFX.PZX there"),
                           (["--scores", self.home], "is a directory"),
                           (["--scores", os.path.join(self.keys, "x")], "not a directory")):
            r = self.play(*args)
            self.assertEqual(r.returncode, 1, args)
            lines = r.stderr.decode().splitlines()
            self.assertEqual(len(lines), 1, r.stderr)
            self.assertIn(says, lines[0])
        self.assertEqual(tree(self.home), {})

    def test_no_data_anywhere(self):
        shutil.rmtree(self.data_dir())
        r = self.play()
        self.assertEqual(r.returncode, 1)
        err = r.stderr.decode()
        self.assertTrue(err.startswith("\n\rFile GFX.PZX puuttuu.\n\r"), err)
        last = err.split("\n\r")[-1]
        self.assertIn(f"{self.cwd} (current directory)", last)
        self.assertIn(f"{self.data_dir()} (installed data)", last)
        self.assertEqual(tree(self.home), {})

    def test_the_window_program_finds_what_the_launcher_finds(self):
        """--window runs the installed window program, which looks for the data and the score
        folder from the launcher's place: from an empty folder it starts and makes the player's
        folder; in a moved tree with no data it names the launcher's places."""
        before = tree(self.prefix)
        env = dict(os.environ, HOME=self.home, XDG_DATA_HOME=self.xdg, SDL_VIDEODRIVER="offscreen")
        game = subprocess.Popen([self.game(), "--window", "--seed", "5"], cwd=self.cwd, env=env,
                                stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE)
        try:
            # Once the window watches for signals, its files were settled and a signal ends it
            # with its status.
            while not watches_sigterm(game.pid) and game.poll() is None:
                time.sleep(0.02)
            game.terminate()
            out, err = game.communicate(timeout=60)
        finally:
            game.kill()
            game.wait()
        self.assertEqual((game.returncode, err), (143, b""))
        self.assertLessEqual(set(tree(self.home)),
                             {"xdg", "xdg/kasettihuma", "xdg/kasettihuma/SCORES.DAT"})
        self.assertEqual(tree(self.cwd), {})
        self.assertEqual(tree(self.prefix), before, "the installed tree was written")

        moved = os.path.join(self.scratch, "elsewhere", "kh")
        os.makedirs(os.path.dirname(moved))
        os.rename(self.prefix, moved)
        shutil.rmtree(self.data_dir(moved))
        r = subprocess.run([self.game(moved), "--window"], cwd=self.cwd, env=env,
                           capture_output=True, timeout=120)
        self.assertEqual(r.returncode, 1)
        last = r.stderr.decode().split("\n\r")[-1]
        self.assertIn(f"{self.cwd} (current directory)", last)
        self.assertIn(f"{self.data_dir(moved)} (installed data)", last)

    def test_version_and_the_tool(self):
        r = self.run_game("--version")
        self.assertEqual(r.stdout.decode(), f"kasettihuma {VERSION}\n")
        tool = os.path.join(self.prefix, "bin", "kasettihuma-pzx")
        r = subprocess.run([tool, "info", os.path.join(self.data_dir(), "GFX.PZX")],
                           capture_output=True, text=True)
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertIn("width 320\nheight 200\n", r.stdout)


def main():
    global CMAKE, BUILD, VERSION
    args = sys.argv[1:]
    for flag in ("--cmake", "--build", "--version"):
        i = args.index(flag)
        value = args[i + 1]
        del args[i:i + 2]
        if flag == "--cmake":
            CMAKE = value
        elif flag == "--build":
            BUILD = value
        else:
            VERSION = value
    run_unittest([sys.argv[0]] + args)


if __name__ == "__main__":
    main()
