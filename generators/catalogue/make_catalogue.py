#!/usr/bin/env python3
"""Writes the C++ header of the game's message catalogue.

    make_catalogue.py OUT.h CODE=FILE.mo [CODE=FILE.mo ...]

Finnish is the source language: its texts are in the code itself and are the keys here.
Each other language comes from the catalogue msgfmt made of its .po file. Nothing is
judged here: the compiler checks every text against the call that shows it (code page,
conversions, a translation for every language).
"""

import gettext
import re
import sys

SOURCE = "fi"


def literal(text):
    """A C++ string literal of the UTF-8 text, with the controls escaped."""
    out = ['"']
    for ch in text:
        if ch == "\\":
            out.append("\\\\")
        elif ch == '"':
            out.append('\\"')
        elif ch == "\n":
            out.append("\\n")
        elif ch == "\r":
            out.append("\\r")
        elif ord(ch) < 0x20 or ord(ch) == 0x7F:
            out.append(f"\\{ord(ch):03o}")
        else:
            out.append(ch)
    out.append('"')
    return "".join(out)


def load(path):
    with open(path, "rb") as f:
        # The module keeps what it read in `_catalog`; it offers no public way to list it.
        catalog = gettext.GNUTranslations(f)._catalog
    return {k: v for k, v in catalog.items() if isinstance(k, str) and k and v}


def main(argv):
    if not argv:
        sys.stderr.write(__doc__)
        return 2
    out_path, pairs = argv[0], argv[1:]
    languages = []
    for pair in pairs:
        code, sep, path = pair.partition("=")
        if not sep or not re.fullmatch(r"[a-z]{2,3}(_[A-Z]{2})?", code) or code == SOURCE:
            sys.stderr.write(f"make_catalogue: bad language '{pair}'\n")
            return 2
        languages.append((code, load(path)))

    sources = sorted(set().union(*(c.keys() for _, c in languages)))
    lines = [
        "// Made by generators/catalogue/make_catalogue.py from the .po files in po/; edit those.",
        "#pragma once",
        "#include <array>",
        "#include <string_view>",
        "",
        "namespace kh::catalogue {",
        "",
        "inline constexpr std::array<std::string_view, {}> kLanguages = {{{}}};".format(
            len(languages) + 1, ", ".join(literal(c) for c in [SOURCE] + [c for c, _ in languages])),
        "",
        "// A Finnish text and its translations in the order of kLanguages after Finnish; an",
        "// empty one is missing.",
        "struct Entry {",
        "    std::string_view source;",
        f"    std::array<std::string_view, {len(languages)}> translated;",
        "};",
        "",
        f"inline constexpr std::array<Entry, {len(sources)}> kEntries = {{{{",
    ]
    for s in sources:
        lines.append(f"    {{{literal(s)},")
        lines.append("     {{{}}}}},".format(
            ", ".join(literal(c[s]) if s in c else "std::string_view()" for _, c in languages)))
    lines += ["}};", "", "}  // namespace kh::catalogue", ""]
    text = "\n".join(lines)
    # Left alone when it holds this already: every file that shows a text includes it.
    try:
        with open(out_path, encoding="utf-8") as f:
            if f.read() == text:
                return 0
    except FileNotFoundError:
        pass
    with open(out_path, "w", encoding="utf-8") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
