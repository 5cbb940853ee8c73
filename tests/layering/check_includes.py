"""Holds every quoted #include, CMake link and target source of the production tree against
layers.txt, and every include of a header of few readers against the folders it names.

    python3 check_includes.py --root SOURCE_DIR [--table layers.txt]

Prints one line per wrong-way include or link, "file:line: what", and ends with status 1 if
there is any; otherwise one summary line and status 0.
"""

import argparse
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inc")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
CMAKE_CALL = re.compile(
    r"\b(add_library|add_executable|target_sources|target_link_libraries)\s*\(([^)]*)\)")
# A source named from the top or climbing with ".." is taken from another folder.
FOREIGN_SOURCE = re.compile(r"\.\./|\$\{(CMAKE_SOURCE_DIR|PROJECT_SOURCE_DIR)\}")
LINK_KEYWORDS = {"PUBLIC", "PRIVATE", "INTERFACE"}


class TableError(Exception):
    pass


def read_table(path):
    """{folder: set of folders it may include}, checked for unknown names and cycles."""
    return read_rules(path)[0]


def read_rules(path):
    """The table and its headers of few readers: ({folder: folders it may include},
    {header: folders that may include it})."""
    allowed = {}
    only = {}
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.split("#", 1)[0].strip()
            if not line:
                continue
            if line.startswith("only "):
                header, sep, rest = line[len("only "):].partition(":")
                header = header.strip()
                if not sep or not header:
                    raise TableError(f"{path}:{number}: expected 'only header: folders'")
                if header in only:
                    raise TableError(f"{path}:{number}: {header} is given twice")
                only[header] = {name.strip("/") for name in rest.split()}
                continue
            folder, sep, rest = line.partition(":")
            folder = folder.strip().strip("/")
            if not sep or not folder:
                raise TableError(f"{path}:{number}: expected 'folder: folders'")
            if folder in allowed:
                raise TableError(f"{path}:{number}: {folder} is given twice")
            allowed[folder] = {name.strip("/") for name in rest.split()}
    for folder, targets in allowed.items():
        for name in sorted(targets - allowed.keys()):
            raise TableError(f"{path}: {folder} may include {name}, which is no folder of the table")
    for header, readers in only.items():
        for name in sorted(readers - allowed.keys()):
            raise TableError(f"{path}: {header} may be included by {name}, which is no folder "
                             "of the table")
    cycle = find_cycle(allowed)
    if cycle:
        raise TableError(f"{path}: the layers go round: {' -> '.join(cycle)}")
    return allowed, only


def find_cycle(allowed):
    state = {}  # folder -> "open" while on the path, "done" after

    def visit(folder, path):
        state[folder] = "open"
        for target in sorted(allowed[folder]):
            if target == folder:
                continue
            if state.get(target) == "open":
                return path[path.index(target):] + [target]
            if target not in state:
                found = visit(target, path + [target])
                if found:
                    return found
        state[folder] = "done"
        return None

    for folder in sorted(allowed):
        if folder not in state:
            found = visit(folder, [folder])
            if found:
                return found
    return None


def folder_of(relative, allowed):
    """The longest folder of the table holding the file, or None."""
    best = None
    for folder in allowed:
        if relative.startswith(folder + "/") and (best is None or len(folder) > len(best)):
            best = folder
    return best


def production_files(root, allowed):
    tops = sorted({folder.split("/")[0] for folder in allowed})
    for top in tops:
        for directory, subdirs, files in os.walk(os.path.join(root, top)):
            subdirs.sort()
            for name in sorted(files):
                path = os.path.join(directory, name)
                yield os.path.relpath(path, root).replace(os.sep, "/")


def resolve(root, including, target):
    """The tree-relative path an include names: beside the including file first, then from
    the top, as the compiler looks; None when neither exists."""
    beside = os.path.normpath(os.path.join(os.path.dirname(including), target))
    for candidate in (beside, os.path.normpath(target)):
        if candidate.startswith(".."):
            continue
        if os.path.isfile(os.path.join(root, candidate)):
            return candidate.replace(os.sep, "/")
    return None


def check_includes(root, allowed, relative, lines, problems, only=None):
    own = folder_of(relative, allowed)
    count = 0
    for number, line in enumerate(lines, 1):
        match = INCLUDE.match(line)
        if not match:
            continue
        count += 1
        target = match.group(1)
        resolved = resolve(root, relative, target)
        if resolved is None:
            problems.append(f'{relative}:{number}: includes "{target}", which is no file of the tree')
            continue
        theirs = folder_of(resolved, allowed)
        readers = (only or {}).get(resolved)
        if readers is not None and own not in readers:
            problems.append(f'{relative}:{number}: includes "{target}", which only '
                            f'{" ".join(sorted(readers))} may include')
        elif theirs is None:
            problems.append(
                f'{relative}:{number}: includes "{target}", which is outside the production tree')
        elif theirs != own and theirs not in allowed[own]:
            may = " ".join(sorted(allowed[own])) or "nothing else"
            problems.append(
                f'{relative}:{number}: includes "{target}" from {theirs}, but {own} may include '
                f"only {may}")
    return count


def cmake_calls(text):
    """(command, words, line) of every target call, comments removed."""
    text = re.sub(r"#[^\n]*", "", text)
    for match in CMAKE_CALL.finditer(text):
        line = text.count("\n", 0, match.start()) + 1
        yield match.group(1), match.group(2).split(), line


def check_links(root, allowed, cmake_files, problems):
    defined = {}  # target -> (folder, file)
    calls = []
    for relative in cmake_files:
        with open(os.path.join(root, relative), encoding="utf-8") as f:
            text = f.read()
        own = folder_of(relative, allowed)
        for command, words, line in cmake_calls(text):
            if not words:
                continue
            if own is None:
                problems.append(f"{relative}:{line}: {command} outside the folders of the table")
                continue
            if command != "target_link_libraries":
                if command != "target_sources":
                    defined[words[0]] = own
                for word in words[1:]:
                    if FOREIGN_SOURCE.search(word):
                        problems.append(f"{relative}:{line}: {words[0]} is built from {word}, "
                                        "outside its folder")
            else:
                calls.append((relative, line, own, words[0], words[1:]))
    count = 0
    for relative, line, own, target, items in calls:
        if defined.get(target) not in (None, own):
            problems.append(f"{relative}:{line}: links {target}, a target of {defined[target]}")
            continue
        for item in items:
            if item in LINK_KEYWORDS or item not in defined:
                continue
            count += 1
            theirs = defined[item]
            if theirs != own and theirs not in allowed[own]:
                problems.append(
                    f"{relative}:{line}: {target} links {item} from {theirs}, which {own} may "
                    "not include")
    return count


def check_tree(root, allowed, only=None):
    """(problems, summary) for the tree at root."""
    problems = []
    for header in sorted(only or {}):
        if not os.path.isfile(os.path.join(root, header)):
            problems.append(f"{header}:1: a header of few readers that is no file of the tree")
    includes = files = 0
    cmake_files = []
    for relative in production_files(root, allowed):
        name = os.path.basename(relative)
        if name == "CMakeLists.txt":
            cmake_files.append(relative)
            continue
        if not name.endswith(SOURCE_SUFFIXES):
            continue
        if folder_of(relative, allowed) is None:
            problems.append(f"{relative}:1: belongs to no folder of the layer table")
            continue
        with open(os.path.join(root, relative), encoding="utf-8", errors="replace") as f:
            lines = f.read().splitlines()
        files += 1
        includes += check_includes(root, allowed, relative, lines, problems, only)
    links = check_links(root, allowed, cmake_files, problems)
    summary = f"{includes} includes in {files} files and {links} links point the allowed way"
    return problems, summary


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", required=True)
    parser.add_argument("--table", default=os.path.join(HERE, "layers.txt"))
    args = parser.parse_args(argv)
    try:
        allowed, only = read_rules(args.table)
    except TableError as error:
        print(error)
        return 1
    problems, summary = check_tree(args.root, allowed, only)
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} wrong-way includes or links")
        return 1
    print(summary)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
