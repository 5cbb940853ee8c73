"""The layer checker on small made-up trees: it must name each wrong-way include or link by
file and line, and pass a tree that keeps the table.

    python3 test_check_includes.py [unittest options]
"""

import io
import os
import sys
import tempfile
import unittest
from contextlib import redirect_stdout

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True  # keep the source tree clean

import check_includes  # noqa: E402

TABLE = """\
# low to high
base:
core: base
top/screens: core base   # a subfolder of its own
top: top/screens core base
"""

GOOD = {
    "base/Random.h": "#pragma once\n",
    "core/Console.h": '#pragma once\n#include <vector>\n#include "base/Random.h"\n',
    "core/Console.cpp": '#include "core/Console.h"\n#include "Console.h"\n',
    "top/screens/Panel.cpp": '#include "core/Console.h"\n',
    "top/Game.cpp": '#include "top/screens/Panel.cpp"\n#include "core/Console.h"\n',
    "core/CMakeLists.txt": "add_library(k_core Console.cpp)\n"
                           "target_link_libraries(k_core PUBLIC k_base)\n",
    "base/CMakeLists.txt": "add_library(k_base Random.cpp)\n",
    "top/CMakeLists.txt": "add_library(k_top\n    Game.cpp)\n"
                          "target_link_libraries(k_top PRIVATE k_core Threads::Threads)\n",
    "tests/Helper.h": "#pragma once\n",
    "docs/Notes.cpp": '#include "top/Game.cpp"\n',  # not a folder of the table: not read
}


def write_tree(root, files):
    for relative, text in files.items():
        path = os.path.join(root, relative)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)


def run(files, table=TABLE):
    """(status, printed lines) of the checker's command line over a tree of these files."""
    with tempfile.TemporaryDirectory() as root:
        write_tree(root, files)
        table_path = os.path.join(root, "layers.txt")
        with open(table_path, "w", encoding="utf-8") as f:
            f.write(table)
        out = io.StringIO()
        with redirect_stdout(out):
            status = check_includes.main(["--root", root, "--table", table_path])
        return status, out.getvalue().splitlines()


class Checker(unittest.TestCase):
    def test_a_tree_that_keeps_the_table_passes(self):
        status, lines = run(GOOD)
        self.assertEqual(status, 0, lines)
        self.assertEqual(lines, ["6 includes in 5 files and 2 links point the allowed way"])

    def test_each_fault_is_named_by_file_and_line(self):
        cases = [
            ("upward include",
             {"core/Console.cpp": '#include "core/Console.h"\n\n#include "top/Game.cpp"\n'},
             ['core/Console.cpp:3: includes "top/Game.cpp" from top, but core may include only '
              "base"]),
            ("upward include into a subfolder",
             {"base/Random.h": '#pragma once\n  #  include "top/screens/Panel.cpp"\n'},
             ['base/Random.h:2: includes "top/screens/Panel.cpp" from top/screens, but base may '
              "include only nothing else"]),
            ("a subfolder is not its parent",
             {"top/screens/Panel.cpp": '#include "top/Game.cpp"\n'},
             ['top/screens/Panel.cpp:1: includes "top/Game.cpp" from top, but top/screens may '
              "include only base core"]),
            ("relative path climbing out",
             {"core/Console.cpp": '#include "../top/Game.cpp"\n'},
             ['core/Console.cpp:1: includes "../top/Game.cpp" from top, but core may include '
              "only base"]),
            ("a file that is not there",
             {"top/Game.cpp": '#include "core/Gone.h"\n'},
             ['top/Game.cpp:1: includes "core/Gone.h", which is no file of the tree']),
            ("a test file",
             {"top/Game.cpp": '#include "tests/Helper.h"\n'},
             ['top/Game.cpp:1: includes "tests/Helper.h", which is outside the production tree']),
            ("a folder the table does not know",
             {"top2/Extra.cpp": "int x;\n", "base/More.h": "#pragma once\n"},
             []),  # top2 is no top folder of the table, so not production: nothing to say
            ("a subfolder without a row",
             {"core/extra/Extra.cpp": '#include "core/Console.h"\n'},
             []),  # held by core, the longest folder holding it
            ("a link upward",
             {"base/CMakeLists.txt": "add_library(k_base Random.cpp)\n"
                                     "# a comment (with parentheses)\n"
                                     "target_link_libraries(k_base\n  PUBLIC k_core)\n"},
             ["base/CMakeLists.txt:3: k_base links k_core from core, which base may not include"]),
            ("a target built from another folder's sources",
             {"top/CMakeLists.txt": "add_library(k_top Game.cpp ../core/Console.cpp)\n"
                                    "add_executable(k_tool\n    ${CMAKE_SOURCE_DIR}/base/R.cpp)\n"
                                    "target_sources(k_top PRIVATE ${PROJECT_SOURCE_DIR}/x.cpp)\n"},
             ["top/CMakeLists.txt:1: k_top is built from ../core/Console.cpp, outside its folder",
              "top/CMakeLists.txt:2: k_tool is built from ${CMAKE_SOURCE_DIR}/base/R.cpp, outside "
              "its folder",
              "top/CMakeLists.txt:4: k_top is built from ${PROJECT_SOURCE_DIR}/x.cpp, outside its "
              "folder"]),
            ("linking another folder's target",
             {"core/CMakeLists.txt": "add_library(k_core Console.cpp)\n"
                                     "target_link_libraries(k_top PUBLIC k_base)\n"},
             ["core/CMakeLists.txt:2: links k_top, a target of top"]),
        ]
        for what, change, want in cases:
            with self.subTest(what):
                status, lines = run({**GOOD, **change})
                if want:
                    self.assertEqual(status, 1, lines)
                    self.assertEqual(lines, want + [f"{len(want)} wrong-way includes or links"])
                else:
                    self.assertEqual(status, 0, lines)

    def test_a_header_of_few_readers_is_held_against_its_readers(self):
        table = TABLE + "only core/Old.h: core top   # not top/screens\n"
        tree = {**GOOD, "core/Old.h": "#pragma once\n",
                "core/Console.cpp": '#include "core/Console.h"\n#include "Old.h"\n',
                "top/Game.cpp": '#include "core/Old.h"\n'}
        status, lines = run(tree, table)
        self.assertEqual(status, 0, lines)
        cases = [
            ("a folder the layers allow but the header does not",
             {"top/screens/Panel.cpp": '#include "core/Console.h"\n#include "core/Old.h"\n'},
             ['top/screens/Panel.cpp:2: includes "core/Old.h", which only core top may include']),
            ("the header gone", {"core/Old.h": None},
             ["core/Old.h:1: a header of few readers that is no file of the tree",
              'core/Console.cpp:2: includes "Old.h", which is no file of the tree',
              'top/Game.cpp:1: includes "core/Old.h", which is no file of the tree']),
        ]
        for what, change, want in cases:
            with self.subTest(what):
                changed = {k: v for k, v in {**tree, **change}.items() if v is not None}
                status, lines = run(changed, table)
                self.assertEqual(status, 1, lines)
                self.assertEqual(lines, want + [f"{len(want)} wrong-way includes or links"])
        status, lines = run(tree, TABLE + "only core/Old.h: elsewhere\n")
        self.assertEqual(status, 1)
        self.assertIn("core/Old.h may be included by elsewhere, which is no folder of the table",
                      lines[0])

    def test_includes_that_are_not_quoted_or_not_code_are_not_held(self):
        status, lines = run({**GOOD, "base/Random.h": '#include <top/Game.cpp>\n'
                                                      '// #include "top/Game.cpp"\n'})
        self.assertEqual(status, 0, lines)

    def test_a_file_outside_every_row_of_a_top_folder_is_an_error(self):
        table = "base:\ncore: base\ntop/screens: core base\n"
        status, lines = run({"base/Random.h": "", "top/screens/Panel.cpp": "",
                             "top/Game.cpp": ""}, table)
        self.assertEqual(status, 1)
        self.assertEqual(lines[0], "top/Game.cpp:1: belongs to no folder of the layer table")

    def test_a_table_that_goes_round_or_names_strangers_is_refused(self):
        cases = [
            ("a: b\nb: c\nc: a\n", "the layers go round: a -> b -> c -> a"),
            ("a: b\nb:\n", None),
            ("a: a\n", None),  # its own folder is always allowed
            ("a: nowhere\n", "a may include nowhere, which is no folder of the table"),
            ("a:\na: \n", "a is given twice"),
            ("just words\n", "expected 'folder: folders'"),
        ]
        for table, want in cases:
            with self.subTest(table):
                status, lines = run({}, table)
                if want is None:
                    self.assertEqual(status, 0, lines)
                else:
                    self.assertEqual(status, 1, lines)
                    self.assertEqual(len(lines), 1, lines)
                    self.assertIn(want, lines[0])

    def test_the_real_table_is_read_and_its_layers_do_not_go_round(self):
        allowed = check_includes.read_table(os.path.join(HERE, "layers.txt"))
        self.assertEqual(allowed["common"], set())
        self.assertEqual(allowed["console"], {"common"})
        for low in ("common", "console", "picture", "scores"):
            self.assertNotIn("game", allowed[low], low)
        _, only = check_includes.read_rules(os.path.join(HERE, "layers.txt"))
        self.assertNotIn("app", only["console/OldConsole.h"])
        self.assertNotIn("frontends/terminal", only["console/OldConsole.h"])


if __name__ == "__main__":
    unittest.main()
