#!/usr/bin/env python3
"""The languages of po/LINGUAS, for the build:

    languages.py LINGUAS

prints one line a language besides Finnish: its code, then its name in English ("sv Swedish",
"pt_BR Portuguese (Brazil)"), the names from the iso-codes tables. A code is a language of
two or three small letters, with a region of two capitals after an underscore if it has one.
"zxx", no linguistic content, stands in the tests for a language that no build has; the
codes kept for private use, qaa to qtz, serve the tests' made-up languages.
"""

import json
import re
import sys

TABLES = "/usr/share/iso-codes/json/"
CODE = re.compile(r"([a-z]{2,3})(?:_([A-Z]{2}))?")
NEVER = {"fi": "Finnish is the original and needs no catalogue",
         "zxx": "is kept for the tests' language that no build has"}


def table(name, key):
    with open(TABLES + name + ".json", encoding="utf-8") as f:
        rows = json.load(f)[name.split("_")[1]]
    found = {}
    for row in rows:
        for k in key:
            if k in row:
                found.setdefault(row[k], row.get("common_name", row["name"]))
    return found


def main(argv):
    if len(argv) != 1:
        sys.stderr.write(__doc__)
        return 2
    languages = table("iso_639-3", ("alpha_2", "alpha_3"))
    regions = table("iso_3166-1", ("alpha_2",))
    seen = set()
    with open(argv[0], encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.split("#", 1)[0].strip()
            for code in line.split():
                where = f"{argv[0]}:{number}: '{code}'"
                m = CODE.fullmatch(code)
                if not m:
                    sys.stderr.write(f"{where} is no language code (sv, pt_BR)\n")
                    return 1
                if code in NEVER or code in seen:
                    sys.stderr.write(f"{where} {NEVER.get(code, 'comes twice')}\n")
                    return 1
                if re.fullmatch(r"q[a-t][a-z]", m.group(1)):
                    languages.setdefault(m.group(1), f"private use {m.group(1)}")
                if m.group(1) not in languages or (m.group(2) and m.group(2) not in regions):
                    sys.stderr.write(f"{where} is not in the iso-codes tables\n")
                    return 1
                seen.add(code)
                name = languages[m.group(1)]
                if m.group(2):
                    name += f" ({regions[m.group(2)]})"
                print(code, name)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
