#!/usr/bin/env bash
# Installs the build into a temporary prefix as `make install` does, checks that every file lands
# where the desktop and the program look for it, validates the desktop entry and the AppStream file,
# starts the installed program, then uninstalls from the manifest and checks that nothing is left.
#
#   check_install.sh BUILD_DIR VERSION
set -uo pipefail
build=$(cd "$1" && pwd)
version=$2
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
app=org.callnote.Callnote

. "$(dirname "$0")/pkg-lib.sh"
start_work "$build"
prefix=$work/prefix

if ! cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
  cat "$work/install.log"
  echo "FAIL: cmake --install failed"
  exit 1
fi
cp "$manifest" "$work/manifest"

expect_file() {
  [ -f "$prefix/$1" ] || fail "$1 is not installed"
}

# Desktop integration.
expect_file "share/applications/$app.desktop"
expect_file "share/metainfo/$app.metainfo.xml"
expect_file "share/icons/hicolor/scalable/apps/$app.svg"
for size in 16 22 24 32 48 64 128 256; do
  png="share/icons/hicolor/${size}x${size}/apps/$app.png"
  expect_file "$png"
  # A PNG's IHDR holds width and height as big-endian 32-bit numbers at bytes 16 to 23.
  if [ -f "$prefix/$png" ]; then
    dims=$(od -An -tu1 -j16 -N8 "$prefix/$png" | tr -s ' ' | sed 's/^ //')
    side="0 0 $((size >> 8)) $((size & 255))"
    [ "$dims" = "$side $side" ] || fail "$png is not ${size}x${size} (IHDR: $dims)"
  fi
done

# The manual and its pictures: the program looks for them in ../share/callnote/ beside its bin/.
if [ -f "$source_dir/doc/cnote.html" ]; then
  expect_file share/callnote/cnote.html
  # Pictures are named relative to the manual, so it reads the same from doc/ and when installed.
  if grep -Eo '<img[^>]*src="[^"]*"' "$source_dir/doc/cnote.html" | grep -Ev 'src="images/[^"/]+"'; then
    fail "cnote.html names a picture outside images/"
  fi
fi
if [ -d "$source_dir/doc/images" ]; then
  for picture in "$source_dir"/doc/images/*.png; do
    [ -e "$picture" ] || continue
    expect_file "share/callnote/images/$(basename "$picture")"
  done
fi

# A manual page for each program, and the licence and changelog.
for program in callnote callnote-launch callnote-mailroom; do
  if [ -x "$build/$program" ]; then
    expect_file "share/man/man1/$program.1.gz"
  fi
done
expect_file share/doc/callnote/copyright
expect_file share/doc/callnote/changelog.gz

# Programs: each one this tree builds, and nothing else (no test or benchmark programs).
for program in callnote callnote-launch callnote-mailroom; do
  if [ -x "$build/$program" ]; then
    [ -x "$prefix/bin/$program" ] || fail "bin/$program is not installed"
  fi
done
for installed in "$prefix"/bin/*; do
  [ -e "$installed" ] || continue
  case "$(basename "$installed")" in
    callnote | callnote-launch | callnote-mailroom) ;;
    *) fail "bin/$(basename "$installed") should not be installed" ;;
  esac
done

# The entry starts a program that is installed and names the icon that is installed.
desktop=$prefix/share/applications/$app.desktop
if [ -f "$desktop" ]; then
  exec_line=$(sed -n 's/^Exec=//p' "$desktop")
  [ "$exec_line" = callnote ] || fail "Exec is \"$exec_line\", not callnote"
  icon_line=$(sed -n 's/^Icon=//p' "$desktop")
  [ "$icon_line" = "$app" ] || fail "Icon is \"$icon_line\", not $app"
  if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $app.desktop"
  else
    echo "note: desktop-file-validate is missing (make deps installs it); entry not validated"
  fi
fi
metainfo=$prefix/share/metainfo/$app.metainfo.xml
if [ -f "$metainfo" ]; then
  grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo file names no release $version"
  grep -q "<launchable type=\"desktop-id\">$app.desktop</launchable>" "$metainfo" ||
    fail "the metainfo file does not launch $app.desktop"
  if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects $app.metainfo.xml"
  else
    echo "note: appstreamcli is missing (make deps installs it); metainfo not validated"
  fi
fi

# The installed program runs from its new place, in a world of its own.
if [ -x "$prefix/bin/callnote" ]; then
  mkdir -p "$work/home/config" "$work/home/data" "$work/home/run"
  chmod 700 "$work/home/run"
  out=$(HOME=$work/home XDG_CONFIG_HOME=$work/home/config XDG_DATA_HOME=$work/home/data \
    XDG_RUNTIME_DIR=$work/home/run QT_QPA_PLATFORM=offscreen timeout 20 "$prefix/bin/callnote" --version 2>&1)
  status=$?
  [ $status -eq 0 ] || fail "the installed callnote --version ended with $status: $out"
  case "$out" in *"$version"*) ;; *) fail "callnote --version does not name $version: $out" ;; esac
  # Qt wraps --help into columns at 79 characters: a line longer than that, or the name of an argument
  # cut in two, means a word was split.
  help=$(QT_QPA_PLATFORM=offscreen timeout 20 "$prefix/bin/callnote" --help 2>&1)
  long=$(awk 'length > 79' <<<"$help")
  [ -z "$long" ] || fail "callnote --help has lines over 79 characters: $long"
  grep -Eq '^  block +The mail client' <<<"$help" || fail "callnote --help cuts the argument's name: $help"
fi
for program in callnote-launch callnote-mailroom; do
  [ -x "$prefix/bin/$program" ] || continue
  out=$(timeout 20 "$prefix/bin/$program" --version 2>&1)
  [ "$out" = "$program $version" ] || fail "$program --version says \"$out\", not \"$program $version\""
done

# Uninstalling removes every installed file and Callnote's own folders, and nothing else.
touch "$work/prefix/share/keep-me"
bash "$source_dir/tools/uninstall.sh" "$work/manifest" >"$work/uninstall.log" || fail "uninstall failed"
left=$(cd "$prefix" && find . -type f ! -path ./share/keep-me | sort)
[ -z "$left" ] || fail "uninstall left files behind: $left"
[ -f "$prefix/share/keep-me" ] || fail "uninstall removed a file it had not installed"
[ ! -e "$prefix/share/callnote" ] || fail "uninstall left share/callnote behind"
[ ! -e "$prefix/share/doc/callnote" ] || fail "uninstall left share/doc/callnote behind"

if [ $failures -gt 0 ]; then
  echo "$failures problem(s) with the installation"
  exit 1
fi
echo "Installation into a temporary prefix checked: $(wc -l <"$work/manifest") files."
