"""Fails unless every test of a build carries exactly one of the labels fast, slow and timing,
so that `ctest -L fast` is the quick loop and no test falls between the three.

    check_labels.py CTEST BUILD_DIR
"""

import json
import subprocess
import sys

KINDS = {"fast", "slow", "timing"}


def main(ctest, build):
    listing = subprocess.run([ctest, "--show-only=json-v1", "--test-dir", build], check=True,
                             capture_output=True, text=True).stdout
    wrong = []
    for test in json.loads(listing)["tests"]:
        labels = next((p["value"] for p in test.get("properties", []) if p["name"] == "LABELS"),
                      [])
        kinds = sorted(KINDS.intersection(labels))
        if len(kinds) != 1:
            wrong.append(f"{test['name']}: {', '.join(kinds) or 'none of fast, slow, timing'}")
    for line in wrong:
        print(line)
    if wrong:
        print("each of these must carry exactly one of fast, slow, timing")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
