#!/usr/bin/env bash
# Gathers the texts the game shows from its sources into a message template:
#     extract-texts.sh OUT.pot SOURCE...
# Texts without words (frames, bars, number fields) are the same in every language and are
# left out.
set -euo pipefail
out=$1
shift
all=$(mktemp)
trap 'rm -f "$all"' EXIT
# The screen's line ends are "\n\r"; the tools warn about every "\r".
quiet() {
    "$@" 2>&1 | { grep -v "should not contain the '.r' escape sequence" || true; }
    return "${PIPESTATUS[0]}"
}
quiet xgettext --from-code=UTF-8 --language=C++ --keyword --keyword=cprintf --keyword=eprintf \
    --no-wrap --sort-by-file --package-name=kasettihuma --force-po -o "$all" "$@"
# An all-ASCII source leaves the charset unnamed, which msggrep refuses.
sed -i 's/charset=CHARSET/charset=UTF-8/' "$all"
quiet msggrep --msgid -E -e '(^|[^%l0-9+-])[[:alpha:]]' --no-wrap --force-po -o "$out" "$all"
