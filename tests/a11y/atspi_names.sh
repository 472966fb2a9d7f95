#!/usr/bin/env bash
# The screen-reader walks: a virtual X display, a private D-Bus session with its own accessibility bus, and
# a walk over the windows of a11y_windows.
#   atspi_names.sh PROGRAM                    every control has a name (atspi_walk.py), under C
#   atspi_names.sh PROGRAM --language LOCALE  no English text left under LOCALE (atspi_languages.py)
# Without Xvfb or pyatspi it ends with 77, which CTest counts as skipped.
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
# pyatspi is a Debian package: the system Python has it, whichever python3 comes first on the PATH.
python=/usr/bin/python3
[ -x "$python" ] || python=python3
for tool in Xvfb dbus-run-session; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
"$python" -c "import pyatspi" 2>/dev/null || { echo "skipped: pyatspi is not installed"; exit 77; }
walk=("$here/atspi_walk.py" "$program")
if [ "${2:-}" = "--language" ]; then
  walk=("$here/atspi_languages.py" "$program" "$3")
fi

scratch=$(mktemp -d)
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

# Xvfb picks a free display itself and says which: tests run side by side cannot race for one.
Xvfb -displayfd 3 -screen 0 1600x1200x24 -dpi 96 -nolisten tcp 3>"$scratch/display" >"$scratch/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$scratch/display" ] && break
  sleep 0.1
done
[ -s "$scratch/display" ] || { echo "Xvfb did not start: $(cat "$scratch/xvfb.log")" >&2; exit 1; }
display=":$(head -n1 "$scratch/display")"

mkdir -p "$scratch/config" "$scratch/data" "$scratch/runtime" "$scratch/cache"
chmod 700 "$scratch/runtime"
export DISPLAY="$display" QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
export XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data" XDG_RUNTIME_DIR="$scratch/runtime"
export XDG_CACHE_HOME="$scratch/cache" NO_AT_BRIDGE=0 GTK_A11Y=none
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_FONT_DPI
# The windows now load the desktop's language: the names walk reads the English texts, whatever the
# caller's locale; the language walk sets the locale for each run itself.
export LANG=C.UTF-8
unset LC_ALL LC_MESSAGES LANGUAGE
dbus-run-session -- "$python" "${walk[@]}"
