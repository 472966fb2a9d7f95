#!/usr/bin/env bash
# Collects the program's translatable texts into translations/callnote_<lang>.ts with Qt's lupdate
# (package qt6-l10n-tools): new texts come in unfinished, texts no longer in the code are dropped. Then
# translate the unfinished ones (Qt Linguist, or by hand: fill in <translation> and remove
# type="unfinished"); the suite's test translations_complete names every one left.
#
#   tools/update-translations.sh            every language in translations/
#   tools/update-translations.sh it pt_BR   also starts those languages
set -euo pipefail
cd "$(dirname "$0")/.."
lupdate=$(command -v lupdate-qt6 || command -v /usr/lib/qt6/bin/lupdate || true)
[ -n "$lupdate" ] || { echo "update-translations: lupdate is missing (apt-get install qt6-l10n-tools)" >&2; exit 1; }
shopt -s nullglob
files=(translations/callnote_*.ts)
for lang in "$@"; do files+=("translations/callnote_$lang.ts"); done
# The windows and their helpers, and the command-line programs' messages for people.
"$lupdate" -silent -no-obsolete -locations none \
  app callers deskmail devices history launch logs mail message notify platform programs services startup util windows \
  -ts "${files[@]}" 2>&1 |
  # Its parser cannot follow "namespace callnote::windows {" and says so for every class; the texts are
  # filed under the class name, which the program's translator looks up (util/Languages.cpp).
  grep -v -e 'Qualifying with unknown namespace/class' -e 'Ignoring definition of undeclared qualified class' >&2 || true
