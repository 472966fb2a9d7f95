#!/usr/bin/env bash
# Starts the built program on a virtual X display at a given resolution and saves its main window as
# a PNG. Builds nothing: run `make build` first.
#
#   tools/screenshot.sh [--dpi 96|120] [--build DIR] [--wait SECONDS] [--program NAME] OUTPUT.png [-- ARGS...]
#
# The run gets its own empty settings and data directories, so the user's files are never touched;
# set XDG_CONFIG_HOME / XDG_DATA_HOME beforehand to show prepared ones instead.
set -euo pipefail

dpi=96
build=build
wait_s=2
program=callnote
out=""
args=()
while [ $# -gt 0 ]; do
  case "$1" in
    --dpi) dpi="$2"; shift 2 ;;
    --build) build="$2"; shift 2 ;;
    --wait) wait_s="$2"; shift 2 ;;
    --program) program="$2"; shift 2 ;;
    --) shift; args=("$@"); break ;;
    -h|--help) sed -n '2,9p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) out="$1"; shift ;;
  esac
done
[ -n "$out" ] || { echo "screenshot.sh: no output file given" >&2; exit 2; }
case "$dpi" in *[!0-9]*|"") echo "screenshot.sh: --dpi takes a whole number" >&2; exit 2 ;; esac
bin="$build/$program"
grab="$build/screengrab"
for f in "$bin" "$grab"; do
  [ -x "$f" ] || { echo "screenshot.sh: $f is missing; run make build" >&2; exit 1; }
done
command -v Xvfb >/dev/null || { echo "screenshot.sh: Xvfb is not installed (make deps)" >&2; exit 1; }

scratch=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

# A free display number.
display=""
for n in $(seq 90 140); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "screenshot.sh: no free X display" >&2; exit 1; }

Xvfb "$display" -screen 0 1024x768x24 -dpi "$dpi" -nolisten tcp >"$scratch/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do
  [ -e "/tmp/.X11-unix/X${display#:}" ] && break
  sleep 0.1
done

mkdir -p "$scratch/config" "$scratch/data" "$scratch/runtime"
chmod 700 "$scratch/runtime"
export DISPLAY="$display" QT_QPA_PLATFORM=xcb QT_FONT_DPI="$dpi"
export XDG_CONFIG_HOME="${XDG_CONFIG_HOME:-$scratch/config}" XDG_DATA_HOME="${XDG_DATA_HOME:-$scratch/data}"
export XDG_RUNTIME_DIR="$scratch/runtime"
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_ENABLE_HIGHDPI_SCALING
"$bin" ${args[@]+"${args[@]}"} >"$scratch/program.log" 2>&1 &
app_pid=$!
sleep "$wait_s"
if ! kill -0 "$app_pid" 2>/dev/null; then
  echo "screenshot.sh: $program ended early:" >&2
  cat "$scratch/program.log" >&2
  exit 1
fi

# The main window's place on the screen, from the window tree (the whole screen when it is not found).
geometry=()
if command -v xwininfo >/dev/null; then
  line=$(xwininfo -root -tree | grep -m1 '"Callnote": ("callnote"' || true)
  if [[ "$line" =~ ([0-9]+)x([0-9]+)\+-?[0-9]+\+-?[0-9]+\ +\+(-?[0-9]+)\+(-?[0-9]+) ]]; then
    geometry=("${BASH_REMATCH[3]}" "${BASH_REMATCH[4]}" "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}")
  fi
fi
"$grab" "$out" ${geometry[@]+"${geometry[@]}"}
echo "$out: ${program} at $dpi dpi${geometry:+, window ${geometry[2]}x${geometry[3]}}"
