#!/usr/bin/env bash
# Removes the files an install listed in its manifest (one path a line), then the folders under
# share/callnote/ and share/doc/callnote/ that this leaves empty. Nothing that the manifest does not name is touched.
set -euo pipefail
manifest=$1
removed=0
dirs=()
while IFS= read -r file || [ -n "$file" ]; do
  [ -n "$file" ] || continue
  if [ -e "$file" ] || [ -L "$file" ]; then
    rm -f -- "$file"
    echo "Removed $file"
    removed=$((removed + 1))
  fi
  case "$file" in */share/callnote/* | */share/doc/callnote/*) dirs+=("$(dirname -- "$file")") ;; esac
done <"$manifest"
# Deepest first, so that share/callnote/images goes before share/callnote.
if [ ${#dirs[@]} -gt 0 ]; then
  printf '%s\n' "${dirs[@]}" | sort -u -r | while IFS= read -r dir; do
    while [[ "$dir" == */share/callnote || "$dir" == */share/callnote/* || "$dir" == */share/doc/callnote ]] &&
      rmdir -- "$dir" 2>/dev/null; do
      dir=$(dirname -- "$dir")
    done
  done
fi
echo "Uninstalled $removed files."
