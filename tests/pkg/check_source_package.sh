#!/usr/bin/env bash
# Builds the source package and its binary package as Debian does (dpkg-buildpackage -us -uc, from a
# copy of the sources that holds no build), checks both with lintian, and compares the binary package
# with the one `make package` (CPack) builds: the same files with the same modes and owners, and the
# same control fields (Installed-Size aside; dependencies in any order). Any lintian error or warning
# fails, except a tag the README accepts by name (its "Accepted lintian tags" list).
#
#   check_source_package.sh BUILD_DIR SOURCE_DIR
# Exits 77 (skipped) when dpkg-buildpackage, debhelper or lintian is missing (tools/deps.sh test
# installs them).
set -uo pipefail
build=$(cd "$1" && pwd)
source_dir=$(cd "$2" && pwd)

. "$(dirname "$0")/pkg-lib.sh"
need_tools dpkg-buildpackage dh lintian cpack dpkg-deb

start_work "$build"

# The sources as a clean clone has them: the files git knows (and new ones not ignored), or, outside
# a git checkout, everything but build folders.
src=$work/callnote
mkdir "$src"
if [ -e "$source_dir/.git" ] && command -v git >/dev/null; then
  (cd "$source_dir" && git ls-files -z --cached --others --exclude-standard |
    xargs -0 -r sh -c 'for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' sh | tar --null -T - -cf -) |
    tar -C "$src" -xf -
else
  tar -C "$source_dir" --exclude=./.git --exclude='./build*' --exclude='./obj-*' -cf - . | tar -C "$src" -xf -
fi

jobs=$(nproc)
[ "$jobs" -gt 4 ] && jobs=4
start=$(date +%s)
if ! (cd "$src" && dpkg-buildpackage -us -uc -j"$jobs") >"$work/dpkg-buildpackage.log" 2>&1; then
  tail -n 60 "$work/dpkg-buildpackage.log"
  echo "FAIL: dpkg-buildpackage failed (log above)"
  exit 1
fi
echo "dpkg-buildpackage -us -uc -j$jobs: $(($(date +%s) - start)) s"
version=$(cd "$src" && dpkg-parsechangelog -S Version)
arch=$(dpkg --print-architecture)
dh_deb=$work/callnote_${version}_$arch.deb
changes=$work/callnote_${version}_$arch.changes
[ -f "$dh_deb" ] || { ls "$work"; echo "FAIL: dpkg-buildpackage made no $(basename "$dh_deb")"; exit 1; }
[ -f "$work/callnote_$version.dsc" ] || fail "dpkg-buildpackage made no source package"

if ! (cd "$build" && cpack -G DEB -B "$work/cpack") >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  echo "FAIL: cpack could not build the package"
  exit 1
fi
cpack_deb=$(ls "$work"/cpack/*.deb 2>/dev/null | head -n 1)
[ -n "$cpack_deb" ] || { echo "FAIL: cpack made no .deb"; exit 1; }

# Lintian on the source package and the binary package.
accepted=$(sed -n '/^### Accepted lintian tags/,/^#/p' "$source_dir/README.md" | sed -n 's/^- `\([a-z0-9+.-]*\)`:.*/\1/p')
lintian --display-info --tag-display-limit 0 "$changes" >"$work/lintian.log" 2>&1
echo "lintian $(basename "$changes"):"
grep -v '^running with root privileges' "$work/lintian.log" || echo "no remarks"
# "E: callnote source: tag [detail]" or "W: callnote: tag [detail]".
while read -r level tag; do
  grep -qxF "$tag" <<<"$accepted" || fail "lintian $level: $tag is not among the README's accepted lintian tags"
done < <(sed -n 's/^\([EW]\): [^:]*: \([^ ]*\).*/\1 \2/p' "$work/lintian.log")

# The same files, modes and owners (sizes differ: the build flags do). The archive's own top folder
# "./", which dpkg-deb writes and CPack leaves out, is no file of the package.
contents() {
  dpkg-deb -c "$1" | awk '{ path = $6; for (i = 7; i <= NF; i++) path = path " " $i; if (path != "./") print $1, $2, path }' |
    sort
}
contents "$dh_deb" >"$work/files.dh"
contents "$cpack_deb" >"$work/files.cpack"
if ! diff -u "$work/files.cpack" "$work/files.dh" >"$work/files.diff"; then
  cat "$work/files.diff"
  fail "the two packages do not hold the same files (- CPack, + dpkg-buildpackage)"
fi
echo "files in both packages: $(wc -l <"$work/files.dh")"

# The same control fields.
fields() {
  dpkg-deb -f "$1" | awk '/^[^ ]/ { sub(/:.*/, ""); print }' | grep -vx 'Installed-Size' | sort
}
field_names=$(sort -u <(fields "$dh_deb") <(fields "$cpack_deb"))
for field in $field_names; do
  a=$(dpkg-deb -f "$cpack_deb" "$field")
  b=$(dpkg-deb -f "$dh_deb" "$field")
  case "$field" in
    Depends | Recommends | Suggests)
      a=$(tr ',' '\n' <<<"$a" | sed 's/^ *//; s/ *$//' | sort)
      b=$(tr ',' '\n' <<<"$b" | sed 's/^ *//; s/ *$//' | sort)
      ;;
  esac
  [ "$a" = "$b" ] || fail "control field $field differs: CPack \"$a\", dpkg-buildpackage \"$b\""
done
echo "control fields compared: $(echo $field_names)"

if [ $failures -gt 0 ]; then
  echo "$failures problem(s) with the source package"
  exit 1
fi
echo "Source package built and checked; its binary package holds what CPack's holds."
