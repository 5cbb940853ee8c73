#!/usr/bin/env bash
# The catalogue is gathered from the folders of generators/catalogue/text-folders alone: a
# text shown from any other folder would stay untranslated with no check to say so.
#   texts_in_text_folders.sh SOURCE_DIR SCRATCH_DIR
set -euo pipefail
cd "$1"
scratch=$2
mkdir -p "$scratch"
prune=(-path ./tests -o -path ./fuzz -o -path './build*' -o -path ./node_modules -o -path ./.git)
while read -r folder; do
    prune+=(-o -path "./$folder")
done < <(grep -v '^#' generators/catalogue/text-folders)
mapfile -t others < <(find . \( "${prune[@]}" \) -prune -o -name '*.cpp' -print | sort)
bash generators/catalogue/extract-texts.sh "$scratch/others.pot" "${others[@]}"
if grep -q '^#:' "$scratch/others.pot"; then
    echo "texts outside the text folders (add the folder to generators/catalogue/text-folders):"
    grep '^#:' "$scratch/others.pot"
    exit 1
fi
echo "${#others[@]} files outside the text folders show no text"
