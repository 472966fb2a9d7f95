#!/usr/bin/env bash
# Fails when a C++ source of the tree is not as clang-format (.clang-format) would write it, naming each
# such file and its first differences. `make format` rewrites them.
#   tools/check-format.sh [SOURCE_DIR] [CLANG_FORMAT]
set -uo pipefail
source_dir=$(cd "${1:-$(dirname "$0")/..}" && pwd)
clang_format=${2:-clang-format-14}
cd "$source_dir" || exit 2
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files '*.cpp' '*.h')
else
  mapfile -t files < <(find . -path ./build\* -prune -o -path ./obj-\* -prune -o \( -name '*.cpp' -o -name '*.h' \) -print | sed 's|^\./||' | sort)
fi
# One run over every file; clang-format names each line it would change ("FILE:LINE:COL: error: ...").
said=$("$clang_format" --dry-run -Werror "${files[@]}" 2>&1)
rc=$?
mapfile -t off < <(printf '%s\n' "$said" | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: .*/\1/p' | sort -u)
if [ "$rc" -ne 0 ] && [ "${#off[@]}" -eq 0 ]; then
  printf 'format: %s failed:\n%s\n' "$clang_format" "$said" | head -20
  exit 1
fi
if [ "${#off[@]}" -gt 0 ]; then
  for f in "${off[@]}"; do
    echo "format: $f is not as clang-format writes it:"
    "$clang_format" "$f" | diff -u "$f" - | sed -n '3,12p'
  done
  echo "format: ${#off[@]} of ${#files[@]} files are off; run make format"
  exit 1
fi
echo "format: ${#files[@]} files as clang-format writes them"
