#!/usr/bin/env bash
# Brings the translation files (src/translations/zelktask_*.ts) up to date with the program's
# texts: new and changed texts come in marked unfinished, texts no longer used go. Give language
# codes (it, pt_BR …) to start files for new languages. The build fails until every entry is
# translated; translate with Qt Linguist (linguist-qt6) or any text editor.
set -euo pipefail
shopt -s nullglob
cd "$(dirname "$0")/.."
lupdate=${LUPDATE:-/usr/lib/qt6/bin/lupdate}
options=(-locations none -no-obsolete)

files=()
for file in src/translations/zelktask_*.ts; do
    [[ $file == */zelktask_en.ts ]] || files+=("$file")
done
for language in "$@"; do
    files+=("src/translations/zelktask_$language.ts")
done
"$lupdate" "${options[@]}" src -ts "${files[@]}"
# English is the language of the source texts: its file holds only the plural forms.
"$lupdate" "${options[@]}" -pluralonly src -ts src/translations/zelktask_en.ts
