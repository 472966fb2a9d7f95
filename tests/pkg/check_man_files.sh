#!/usr/bin/env bash
# callnote(1)'s FILES section names every file and folder of the README's "Where files live" table.
#
#   check_man_files.sh SOURCE_DIR
set -uo pipefail
source_dir=$(cd "$1" && pwd)
readme=$source_dir/README.md
page=$source_dir/doc/man/callnote.1

names=$(sed -n '/^## Where files live/,/^## /p' "$readme" | grep '^|' | grep -o '`[^`]*`' | tr -d '`' | sort -u)
[ -n "$names" ] || { echo "FAIL: no names in the README's \"Where files live\" table"; exit 1; }

# The FILES section as text: escapes and font changes dropped, the arguments of the alternating-font
# macros (.IR, .RI, .BR, ...) joined as troff prints them, those of .I and .B with spaces.
files=$(sed -n '/^\.SH FILES/,/^\.SH /p' "$page" | sed -e 's/\\-/-/g' -e 's/\\f[BIRP]//g' -e 's/\\(..//g' |
  awk '/^\.(IR|RI|BR|RB|IB|BI) / { $1 = ""; line = ""; for (i = 2; i <= NF; i++) { a = $i; gsub(/"/, "", a); line = line a }
         print line; next }
       /^\.(I|B) / { $1 = ""; sub(/^ /, ""); print; next }
       /^\./ { next }
       { print }' | tr '\n' ' ')

failures=0
while read -r name; do
  case "$files" in
    *"$name"*) ;;
    *) echo "FAIL: callnote(1) FILES does not name $name"; failures=$((failures + 1)) ;;
  esac
done <<<"$names"
[ $failures -eq 0 ] || exit 1
echo "callnote(1) FILES names all $(wc -l <<<"$names") files and folders of the README's table."
