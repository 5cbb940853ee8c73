"""Two languages added to a scratch copy of the source, and whole games played in each.

    new_language.py --source DIR --work DIR [--jobs N]

The first is added by the README's own commands alone, read from its Languages section (the
code of its example replaced by a private-use one): a catalogue with nothing translated, a
line in po/LINGUAS, no text files. The build must say that it translates none of the texts,
and a whole game in it must show, at every key read, the very screens of the same game in
Finnish.

The second is a pseudo-language for the tests only: every text of the catalogue, each of its
lines, is marked « » (code page 437 has both) and so lengthened. A whole game in it must show
no words outside the marks but the episode titles: a word outside them is a text that does
not go through the catalogue, and the test names it. The same check on the Finnish game must
find words, or it could not fail.
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True

import model  # noqa: E402
import pictures  # noqa: E402
import players  # noqa: E402

README_CODE = "qaa_BR"  # private use, with a region
PSEUDO = "qps"
# The pseudo-language's marks, as the filter writes them in UTF-8 and the screen shows them.
OPEN, CLOSE = "«", "»"
PSEUDO_FILTER = (
    "import sys; t = sys.stdin.read(); "
    "print('\\n\\r'.join('«' + p + '»' if p else p for p in t.split('\\n\\r')), end='')")


def readme_commands(source):
    """The commands of the README's Languages section, for README_CODE."""
    with open(os.path.join(source, "README.md"), encoding="utf-8") as f:
        text = f.read()
    section = text[text.index("## Languages"):]
    section = section[:section.index("\n## ", 3)]
    block = re.search(r"\n\n((?:    \S.*\n)+)\n", section)
    if not block:
        raise AssertionError("the README's Languages section shows no commands")
    example = re.search(r"-l (\S+)", block.group(1)).group(1)
    return [line.strip().replace(example, README_CODE) for line in block.group(1).splitlines()]


def copy_source(source, scratch):
    """The tracked files of a checkout; of a tree without git (a release's), all of it but
    its build folders."""
    top = subprocess.run(["git", "-C", source, "rev-parse", "--show-toplevel"],
                         capture_output=True, text=True)
    listed = subprocess.run(["git", "-C", source, "ls-files", "-z"], capture_output=True)
    if (top.returncode != 0 or os.path.realpath(top.stdout.strip()) != os.path.realpath(source)
            or listed.returncode != 0):
        skipped = shutil.ignore_patterns(".git", "node_modules")
        shutil.copytree(source, scratch, ignore=lambda folder, names: [
            n for n in names if os.path.samefile(folder, source) and n.startswith("build")
        ] + list(skipped(folder, names)))
        return
    for name in listed.stdout.decode().split("\0"):
        if not name or not os.path.isfile(os.path.join(source, name)):
            continue
        os.makedirs(os.path.dirname(os.path.join(scratch, name)), exist_ok=True)
        shutil.copy2(os.path.join(source, name), os.path.join(scratch, name))


def run(command, cwd, shell=False):
    proc = subprocess.run(command, cwd=cwd, shell=shell, capture_output=True, text=True)
    if proc.returncode != 0:
        raise AssertionError(f"{command} failed:\n{proc.stdout}\n{proc.stderr}")
    return proc.stdout + proc.stderr


def screens_of(tool, script, lang):
    """The screen at every key read of a game played headless."""
    folder = tempfile.mkdtemp(prefix="kh-new-language-")
    try:
        pictures.write_game_folder(folder, script.text())
        proc = subprocess.run([tool, "keys.txt", "screens.bin", lang], cwd=folder,
                              capture_output=True, timeout=300)
        with open(os.path.join(folder, "screens.bin"), "rb") as f:
            data = f.read()
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    if proc.returncode != 0:
        raise AssertionError(f"{lang}: status {proc.returncode}: {proc.stderr.decode()}")
    reads, i = [], 0
    while i < len(data):
        rows = data[i]
        reads.append(data[i + 1 : i + 1 + rows * 160])
        i += 1 + rows * 160
    return reads


NOISE = (21, 14, 58, 37)  # the score screen's band of random characters, 1-based
NAMES_BOX = (23, 16, 56, 35)


def unmarked_words(cells, titles):
    """Words of a screen outside the pseudo-language's marks; `titles` are texts of their own
    (episode titles, the players' names)."""
    rows = len(cells) // 160
    chars = [chr(0)] * (rows * 80)
    for r in range(rows):
        for c in range(80):
            chars[r * 80 + c] = bytes([cells[r * 160 + 2 * c]]).decode("cp437")
    text = "".join(chars)
    # The score screen's band of random bytes around the names, known by its first row; at
    # the replay question it has moved up two rows.
    for up in (0, 2):
        at = (NAMES_BOX[1] - up - 1) * 80 + NAMES_BOX[0] - 1
        if rows != 50 or text[at : at + 6] != "   1. ":
            continue
        for r in range(NOISE[1], NOISE[3] + 1):
            for c in range(NOISE[0], NOISE[2] + 1):
                inside = NAMES_BOX[0] <= c <= NAMES_BOX[2] and NAMES_BOX[1] <= r <= NAMES_BOX[3]
                if not inside and r - up >= 1:
                    chars[(r - up - 1) * 80 + c - 1] = " "
        text = "".join(chars)
    # A marked text may have scrolled off the top, or wrap on past the bottom.
    if CLOSE in text and (OPEN not in text or text.index(CLOSE) < text.index(OPEN)):
        text = text[text.index(CLOSE) + 1 :]
    text = re.sub(OPEN + "[^" + CLOSE + "]*(" + CLOSE + "|$)", " ", text)
    for title in titles:
        text = text.replace(title, " ")
    return re.findall(r"[^\W\d_]{2,}", text)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--jobs", default="4")
    args = parser.parse_args()
    scratch = os.path.join(os.path.abspath(args.work), "source")
    build = os.path.join(os.path.abspath(args.work), "build")
    shutil.rmtree(args.work, ignore_errors=True)
    copy_source(os.path.abspath(args.source), scratch)

    for command in readme_commands(scratch):
        run(command, scratch, shell=True)
    run(["msgen", "po/kasettihuma.pot", "-o", f"po/{PSEUDO}.po"], scratch)
    run(["msgfilter", "--keep-header", "--no-wrap", "-i", f"po/{PSEUDO}.po", "-o",
         f"po/{PSEUDO}.po", sys.executable, "-c", PSEUDO_FILTER], scratch)
    with open(os.path.join(scratch, "po", "LINGUAS"), "a", encoding="utf-8") as f:
        f.write(PSEUDO + "\n")

    run(["cmake", "-S", scratch, "-B", build, "-DBUILD_TESTING=ON"], scratch)
    log = run(["cmake", "--build", build, "-j", args.jobs, "--target", "kasettihuma",
               "read_screens"], scratch)
    total = int(re.search(r"(\d+) untranslated messages?", log).group(1))
    if not re.search(r"\b0 translated messages, %d untranslated messages?\." % total, log):
        raise AssertionError("the build does not count the untranslated texts:\n" + log)
    program = os.path.join(build, "app", "kasettihuma")
    helped = run([program, "--help"], scratch)
    if README_CODE not in helped or PSEUDO not in helped:
        raise AssertionError("--help does not list the new languages:\n" + helped)

    tool = os.path.join(build, "tests", "golden", "read_screens")
    failures = []
    for name, seed in (("Trader", 11), ("GivesUp", 5), ("TwoGames", 3)):
        game = model.Run(seed, getattr(players, name)())
        script = game.script
        own = list(model.TITLES)
        for table in (game.table_at_start, game.table):
            # The default name is the catalogue's to show, not a player's.
            own += [table.shown_name(k).decode("cp437") for k in range(10)
                    if table.shown_name(k) != model.cp437(model.DEFAULT_NAME)]
        own.sort(key=len, reverse=True)
        finnish = screens_of(tool, script, "fi")
        if len(finnish) != len(script.keys):
            failures.append(f"{name}: {len(finnish)} reads, the game has {len(script.keys)} keys")
        added = screens_of(tool, script, README_CODE)
        for i, (a, b) in enumerate(zip(finnish, added)):
            if a != b:
                failures.append(f"{name}: read {i} in {README_CODE} is not the Finnish screen")
                break
        marked = screens_of(tool, script, PSEUDO)
        if len(marked) != len(finnish):
            failures.append(f"{name}: {len(marked)} reads in {PSEUDO}, {len(finnish)} in Finnish")
        words = set()
        for i, cells in enumerate(marked):
            for word in unmarked_words(cells, own):
                if word not in words:
                    failures.append(f"{name}: read {i} shows '{word}' outside the catalogue")
                words.add(word)
        if not any(unmarked_words(cells, own) for cells in finnish):
            failures.append(f"{name}: the check finds no word in the Finnish game either")
        print(f"{name}: {len(marked)} screens read in {PSEUDO} and {README_CODE}")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
