#!/usr/bin/env bash
# Brings every catalogue of po/LINGUAS up to date with the texts in the code: new texts come
# in untranslated, changed ones marked fuzzy. po/kasettihuma.pot is the template for a new
# language.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t folders < <(grep -v '^#' generators/catalogue/text-folders)
mapfile -t sources < <(git ls-files "${folders[@]/%//*.cpp}")
# The screen's line ends are "\n\r"; the tools warn about every "\r".
quiet() {
    "$@" 2>&1 | { grep -v "should not contain the '.r' escape sequence" || true; }
    return "${PIPESTATUS[0]}"
}
bash generators/catalogue/extract-texts.sh po/kasettihuma.pot "${sources[@]}"
for lang in $(grep -v '^#' po/LINGUAS); do
    if [ -f "po/$lang.po" ]; then
        quiet msgmerge --quiet --update --backup=none --no-wrap "po/$lang.po" po/kasettihuma.pot
    else
        quiet msginit --no-translator --no-wrap --locale="$lang" -i po/kasettihuma.pot -o "po/$lang.po"
    fi
done
