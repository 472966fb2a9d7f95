#!/usr/bin/env bash
# The tray icon on a real tray: the built program with "Keep running in the tray" on, under Xvfb, a
# window manager and a stand-alone system tray (wmdocker). Closing the main window hides it and the
# program goes on; a click on the tray icon brings the window back; File > Exit ends the program. With
# the switch off, closing the window ends the program as before.
#
#   tray_e2e.sh BUILD_DIR SOURCE_DIR
set -uo pipefail

build=$(cd "$1" && pwd)
source_dir=$(cd "$2" && pwd)
# shellcheck source=tests/support/e2e.sh
source "$source_dir/tests/support/e2e.sh"
e2e_on_failure() {
  [ -n "${DISPLAY:-}" ] && "$SCREENGRAB" "${TMPDIR:-/tmp}/tray-e2e-failure.png" 2>/dev/null &&
    echo "the screen at the failure: ${TMPDIR:-/tmp}/tray-e2e-failure.png"
  [ -s "$work/callnote.log" ] && { echo "--- callnote.log"; tail -n 20 "$work/callnote.log"; }
}
command -v wmdocker >/dev/null || fail "wmdocker is not installed (tools/deps.sh)"

xsession_start "$work/x" 96 1024x768 || fail "no X session"
wmdocker -iconsize 24 >"$work/tray.log" 2>&1 &
pids+=($!)
# The tray is there once its window is shown.
poll 30 sh -c 'xdotool search --onlyvisible --name "^Docker$" >/dev/null' || fail "the tray did not start"

mailroom=$work/mailroom
"$build/callnote-mailroom" create "$mailroom" >/dev/null || fail "callnote-mailroom create"
"$build/callnote-mailroom" add "$mailroom" jroe "Jane Roe" >/dev/null || fail "callnote-mailroom add"

# Closes a window as the window manager's close button does: WM_DELETE_WINDOW sent to the window.
close_window() { # WID
  python3 - "$1" <<'PY'
import ctypes, sys
x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]
class Event(ctypes.Union):
    _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]
x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.POINTER(Event)]
x.XFlush.argtypes = x.XCloseDisplay.argtypes = [ctypes.c_void_p]
d = x.XOpenDisplay(None)
if not d:
    sys.exit("no display")
w = int(sys.argv[1], 0)
e = Event()
e.xclient.type = 33  # ClientMessage
e.xclient.window = w
e.xclient.message_type = x.XInternAtom(d, b"WM_PROTOCOLS", 0)
e.xclient.format = 32
e.xclient.data[0] = x.XInternAtom(d, b"WM_DELETE_WINDOW", 0)
x.XSendEvent(d, w, 0, 0, ctypes.byref(e))
x.XFlush(d)
x.XCloseDisplay(d)
PY
}

run_copy() { # SETTINGS -> pid
  local h=$work/home
  rm -rf "$h"
  mkdir -p "$h/config/callnote" "$h/data" "$h/runtime"
  chmod 700 "$h/runtime"
  printf '[Profile]\nService=mailroom\n[Mailroom]\nPath=%s\nMailbox=jroe\n' "$mailroom" >"$h/config/callnote/MAILPROF.INI"
  printf '%b' "$1" >"$h/config/callnote/CNOTE.INI"
  env HOME="$h" XDG_CONFIG_HOME="$h/config" XDG_DATA_HOME="$h/data" XDG_RUNTIME_DIR="$h/runtime" \
    DBUS_SESSION_BUS_ADDRESS="unix:path=$h/runtime/no-bus" "$build/callnote" >"$work/callnote.log" 2>&1 &
  echo $!
}
running() { kill -0 "$1" 2>/dev/null; }
ended() { ! running "$1"; }

# 1. The tray switch on: closing hides, the tray brings back, Exit ends.
pid=$(run_copy '[Preferences]\nChimes=0\n[Desktop]\nTrayIcon=1\n')
pids+=("$pid")
win=$(wait_window "$pid" Callnote 30) || fail "the window did not appear"
# The icon is embedded in the tray's window: a child window of it.
icon_in_tray() {
  local tray
  tray=$(xdotool search --onlyvisible --name "^Docker$" | head -n1)
  xwininfo -children -id "$tray" | grep -Eq '^ +[1-9][0-9]* child'
}
poll 30 icon_in_tray || fail "no icon in the tray"

close_window "$win"
poll 30 wait_gone "$win" 1 || fail "closing did not hide the window"
sleep 0.5
running "$pid" || fail "the program ended on close with the tray on"

tray=$(xdotool search --onlyvisible --name "^Docker$" | head -n1)
eval "$(xdotool getwindowgeometry --shell "$tray")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 1
win=$(wait_window "$pid" Callnote 10) || fail "a click on the tray icon did not bring the window back"
activate "$win" || fail "the window takes no focus"
xdotool key ctrl+q
poll 30 ended "$pid" || fail "Exit did not end the program"

# The end signals end the program with the tray on too.
pid=$(run_copy '[Preferences]\nChimes=0\n[Desktop]\nTrayIcon=1\n')
pids+=("$pid")
win=$(wait_window "$pid" Callnote 30) || fail "the window did not appear (again)"
kill -TERM "$pid"
poll 30 ended "$pid" || fail "SIGTERM did not end the program with the tray on"

# 2. The switch off: closing ends the program.
pid=$(run_copy '[Preferences]\nChimes=0\n')
pids+=("$pid")
win=$(wait_window "$pid" Callnote 30) || fail "the window did not appear (tray off)"
close_window "$win"
poll 30 ended "$pid" || fail "closing did not end the program with the tray off"
echo "tray: ok"
