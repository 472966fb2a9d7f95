#!/usr/bin/env bash
# Builds the Debian package as `make package` does and checks it as Debian would: lintian, then
# appstreamcli and desktop-file-validate on the files it installs. Any error or warning fails, except
# the lintian tags the README accepts by name (its "Accepted lintian tags" list, one "- `tag`: reason"
# line each). Also checks what the package must carry: copyright naming the MIT licence, changelog,
# a manual page for every program, xdg-utils recommended, a maintainer address off this machine.
#
#   check_package.sh BUILD_DIR SOURCE_DIR
# Exits 77 (skipped) when lintian is not installed (tools/deps.sh test installs it).
set -uo pipefail
build=$(cd "$1" && pwd)
source_dir=$(cd "$2" && pwd)

. "$(dirname "$0")/pkg-lib.sh"
need_tools lintian appstreamcli desktop-file-validate dpkg-deb cpack

start_work "$build"

if ! (cd "$build" && cpack -G DEB -B "$work/out") >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  echo "FAIL: cpack could not build the package"
  exit 1
fi
deb=$(ls "$work"/out/*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || { cat "$work/cpack.log"; echo "FAIL: cpack made no .deb"; exit 1; }
echo "Package: $(basename "$deb")"

# The tags the README accepts, with the reason beside each.
accepted=$(sed -n '/^### Accepted lintian tags/,/^#/p' "$source_dir/README.md" | sed -n 's/^- `\([a-z0-9+.-]*\)`:.*/\1/p')

# Lintian: every error and warning line is "E: pkg: tag [detail]" or "W: ...".
lintian --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1
grep -v '^running with root privileges' "$work/lintian.log" || true
while read -r level _ tag _; do
  case "$level" in E: | W:) ;; *) continue ;; esac
  if ! grep -qxF "$tag" <<<"$accepted"; then
    fail "lintian $level $tag is not among the README's accepted lintian tags"
  fi
done <"$work/lintian.log"

root=$work/root
dpkg-deb -x "$deb" "$root"
control() { dpkg-deb -f "$deb" "$1"; }

# What is installed must validate cleanly: no error, no warning (information and pedantic notes pass).
for metainfo in "$root"/usr/share/metainfo/*.xml; do
  [ -e "$metainfo" ] || { fail "no AppStream file installed"; break; }
  out=$(appstreamcli validate --no-net "$metainfo" 2>&1)
  status=$?
  echo "appstreamcli validate --no-net $(basename "$metainfo"): $out"
  [ $status -eq 0 ] || fail "appstreamcli rejects $(basename "$metainfo")"
  if grep -Eq '^[EW]: ' <<<"$out"; then fail "appstreamcli warns about $(basename "$metainfo")"; fi
  grep -q '<project_license>MIT</project_license>' "$metainfo" || fail "the AppStream file names no MIT licence"
  if grep -Eq '\.invalid|localhost|example\.(org|com)' "$metainfo"; then fail "the AppStream file holds a placeholder address"; fi
done
for desktop in "$root"/usr/share/applications/*.desktop; do
  [ -e "$desktop" ] || { fail "no desktop entry installed"; break; }
  out=$(desktop-file-validate "$desktop" 2>&1)
  status=$?
  echo "desktop-file-validate $(basename "$desktop"): ${out:-no remarks}"
  [ $status -eq 0 ] && [ -z "$out" ] || fail "desktop-file-validate remarks on $(basename "$desktop")"
  grep -q '^StartupWMClass=callnote$' "$desktop" || fail "the desktop entry names no StartupWMClass=callnote"
done

# What the package carries beside the programs.
doc=$root/usr/share/doc/callnote
[ -f "$doc/copyright" ] || fail "no usr/share/doc/callnote/copyright"
grep -q '^License: Expat' "$doc/copyright" 2>/dev/null || fail "the copyright file does not name the MIT (Expat) licence"
[ -f "$doc/changelog.gz" ] || fail "no usr/share/doc/callnote/changelog.gz"
for program in "$root"/usr/bin/*; do
  name=$(basename "$program")
  [ -f "$root/usr/share/man/man1/$name.1.gz" ] || fail "no manual page for $name"
done
case "$(control Recommends)" in *xdg-utils*) ;; *) fail "the package does not recommend xdg-utils" ;; esac
maintainer=$(control Maintainer)
case "$maintainer" in
  *localhost* | *.invalid* | *example.* | *"<>"*) fail "maintainer address is a placeholder: $maintainer" ;;
  *"<"*@*.*">") ;;
  *) fail "maintainer has no address: $maintainer" ;;
esac

# The packaged programs answer --version with the package's version.
version=$(control Version)
for program in callnote callnote-mailroom callnote-launch; do
  [ -x "$root/usr/bin/$program" ] || continue
  out=$(QT_QPA_PLATFORM=offscreen timeout 20 "$root/usr/bin/$program" --version 2>&1)
  case "$out" in *"$version"*) ;; *) fail "$program --version says \"$out\", not $version" ;; esac
done

if [ $failures -gt 0 ]; then
  echo "$failures problem(s) with the package"
  exit 1
fi
echo "Package checked: lintian, appstreamcli and desktop-file-validate have no errors or warnings."
