# A private X session for pictures and end-to-end runs: Xvfb on a display number of its own choosing,
# a small window manager, one fixed font and one widget style, so that windows look the same on every
# machine. Sourced by tools/manual-screenshots.sh and tests/e2e/desk_e2e.sh; not a program of its own.
#
#   xsession_start DIR [DPI] [WxH]  starts Xvfb and openbox, exports DISPLAY and the look, and returns once
#                               openbox manages windows; DIR holds logs (default 96 dpi on a 1024x768
#                               screen)
#   xsession_stop               ends what xsession_start started (call it from an EXIT trap)
#   wait_window PID TITLE [S]   prints the id of PID's visible window named exactly TITLE, waiting up to S
#                               seconds (default 20); fails when none appears
#   wait_gone WID [S]           waits until the window WID is no longer shown
#   activate WID                gives WID the keyboard focus, as a click on its title bar would
#   grab_window WID OUT.png     saves the window with its frame, as the screen shows it
#   grab_settled WID OUT.png    the same once the window's picture has stopped changing (painting done)
#   client_origin WID           prints "X Y" of the window's inside on the screen
#   poll S CMD...               runs CMD every 0.1 s until it succeeds or S seconds have passed
#   end_processes PID...        asks each to end, waits up to 3 s for it, then kills it

xsession_xvfb_pid=""
xsession_wm_pid=""

# A server or window manager that fails to come up under a heavy load is started again, up to three times.
xsession_start() {
  local attempt
  for attempt in 1 2 3; do
    xsession_try_start "$@" && return 0
    xsession_stop
    echo "xsession: starting again ($attempt)" >&2
  done
  return 1
}

# Maps a small window and waits up to S seconds for the window manager to give it a frame.
xsession_wm_manages() {
  python3 - "$1" <<'PY'
import ctypes, sys, time
x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XDefaultRootWindow.restype = ctypes.c_ulong
x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x.XCreateSimpleWindow.restype = ctypes.c_ulong
x.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                  ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_ulong]
x.XMapWindow.argtypes = x.XDestroyWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XGetWindowProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long, ctypes.c_long,
                                 ctypes.c_int, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                                 ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong),
                                 ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_void_p)]
x.XFree.argtypes = [ctypes.c_void_p]
x.XFlush.argtypes = x.XSync.argtypes = [ctypes.c_void_p]
x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
x.XCloseDisplay.argtypes = [ctypes.c_void_p]
d = x.XOpenDisplay(None)
if not d:
    sys.exit(1)
w = x.XCreateSimpleWindow(d, x.XDefaultRootWindow(d), 0, 0, 10, 10, 0, 0, 0)
x.XMapWindow(d, w)
x.XFlush(d)
extents = x.XInternAtom(d, b"_NET_FRAME_EXTENTS", 0)
managed = False
end = time.monotonic() + float(sys.argv[1])
while not managed and time.monotonic() < end:
    x.XSync(d, 0)
    kind, fmt, n, after, data = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_ulong(), ctypes.c_ulong(), ctypes.c_void_p()
    if x.XGetWindowProperty(d, w, extents, 0, 4, 0, 0, ctypes.byref(kind), ctypes.byref(fmt), ctypes.byref(n),
                            ctypes.byref(after), ctypes.byref(data)) == 0:
        managed = n.value > 0
        if data:
            x.XFree(data)
    if not managed:
        time.sleep(0.05)
x.XDestroyWindow(d, w)
x.XCloseDisplay(d)
sys.exit(0 if managed else 1)
PY
}

xsession_try_start() {
  local dir=$1 dpi=${2:-96} size=${3:-1024x768}
  local n
  for tool in Xvfb openbox xdotool xwininfo; do
    command -v "$tool" >/dev/null || { echo "xsession: $tool is not installed (make deps)" >&2; return 1; }
  done
  mkdir -p "$dir"
  # Xvfb picks a free display itself and writes its number once it accepts clients: no race with other
  # servers starting at the same time.
  : >"$dir/display"
  Xvfb -displayfd 3 -screen 0 "${size}x24" -dpi "$dpi" -nolisten tcp 3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
  xsession_xvfb_pid=$!
  poll 10 test -s "$dir/display" || { echo "xsession: Xvfb did not start:" >&2; cat "$dir/xvfb.log" >&2; return 1; }
  n=$(tr -dc 0-9 <"$dir/display")
  export DISPLAY=":$n"

  # One font for everything: DejaVu only, whatever else the machine has.
  cat >"$dir/fonts.conf" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts/truetype/dejavu</dir>
  <cachedir>$dir/fontcache</cachedir>
  <alias><family>sans-serif</family><prefer><family>DejaVu Sans</family></prefer></alias>
  <alias><family>serif</family><prefer><family>DejaVu Serif</family></prefer></alias>
  <alias><family>monospace</family><prefer><family>DejaVu Sans Mono</family></prefer></alias>
  <match target="font"><edit name="antialias" mode="assign"><bool>true</bool></edit>
    <edit name="hinting" mode="assign"><bool>true</bool></edit>
    <edit name="hintstyle" mode="assign"><const>hintslight</const></edit>
    <edit name="rgba" mode="assign"><const>none</const></edit></match>
</fontconfig>
EOF
  export FONTCONFIG_FILE="$dir/fonts.conf"
  export XDG_CACHE_HOME="$dir/cache" XDG_RUNTIME_DIR="$dir/runtime"
  mkdir -p "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"

  # A plain window manager: title bars, focus on a window newly shown or activated, no key bindings
  # that could take a key meant for the program.
  cat >"$dir/openbox.xml" <<'EOF'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>
  <placement><policy>Smart</policy><center>yes</center></placement>
  <theme><name>Clearlooks</name><titleLayout>NLIMC</titleLayout>
    <font place="ActiveWindow"><name>DejaVu Sans</name><size>9</size><weight>Bold</weight></font>
    <font place="InactiveWindow"><name>DejaVu Sans</name><size>9</size><weight>Bold</weight></font>
  </theme>
  <desktops><number>1</number></desktops>
  <keyboard></keyboard>
  <!-- No binding inside the window itself: a grab there would hold back the program's own clicks. -->
  <mouse><dragThreshold>8</dragThreshold><doubleClickTime>200</doubleClickTime>
    <context name="Titlebar"><mousebind button="Left" action="Press"><action name="Focus"/><action name="Raise"/></mousebind>
      <mousebind button="Left" action="Drag"><action name="Move"/></mousebind></context>
  </mouse>
</openbox_config>
EOF
  openbox --config-file "$dir/openbox.xml" >"$dir/openbox.log" 2>&1 &
  xsession_wm_pid=$!
  # The window manager is up once it owns the screen's manager selection.
  poll 10 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"' ||
    { echo "xsession: openbox did not start:" >&2; cat "$dir/openbox.log" >&2; return 1; }
  # It owns the selection a moment before it manages windows: a window mapped in between is never
  # shown. It is ready once a window of our own gets its frame.
  xsession_wm_manages 10 || { echo "xsession: openbox manages no window" >&2; cat "$dir/openbox.log" >&2; return 1; }

  # The look of the program's windows: Qt's own style and no desktop theme, at whole pixels.
  export QT_QPA_PLATFORM=xcb QT_STYLE_OVERRIDE=Fusion QT_FONT_DPI="$dpi"
  unset QT_QPA_PLATFORMTHEME QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_ENABLE_HIGHDPI_SCALING
  unset XDG_CURRENT_DESKTOP DESKTOP_SESSION GNOME_DESKTOP_SESSION_ID KDE_FULL_SESSION
  export LANG=C.UTF-8 LC_ALL=C.UTF-8
}

xsession_stop() {
  local p
  for p in "$xsession_wm_pid" "$xsession_xvfb_pid"; do
    [ -n "$p" ] || continue
    kill "$p" 2>/dev/null || true
  done
  for p in "$xsession_wm_pid" "$xsession_xvfb_pid"; do
    [ -n "$p" ] || continue
    # Up to 5 s for a polite end, then for good.
    for _ in $(seq 50); do kill -0 "$p" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$p" 2>/dev/null || true
    wait "$p" 2>/dev/null || true
  done
  xsession_wm_pid=""
  xsession_xvfb_pid=""
}

end_processes() {
  local p
  for p in "$@"; do kill "$p" 2>/dev/null || true; done
  for p in "$@"; do
    for _ in $(seq 30); do kill -0 "$p" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$p" 2>/dev/null || true
    wait "$p" 2>/dev/null || true
  done
  return 0
}

poll() {
  local seconds=$1
  shift
  local tries=$((seconds * 10))
  while [ "$tries" -gt 0 ]; do
    "$@" && return 0
    sleep 0.1
    tries=$((tries - 1))
  done
  "$@"
}

# The visible top-level window of a process with exactly this title.
xsession_find_window() {
  local pid=$1 title=$2 wid
  for wid in $(xdotool search --all --onlyvisible --pid "$pid" --name "^${title}\$" 2>/dev/null); do
    echo "$wid"
    return 0
  done
  return 1
}

wait_window() {
  local pid=$1 title=$2 seconds=${3:-20}
  poll "$seconds" xsession_find_window "$pid" "$title" >/dev/null || {
    echo "no window \"$title\" of process $pid within ${seconds}s" >&2
    return 1
  }
  xsession_find_window "$pid" "$title"
}

xsession_shown() {
  xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'
}

wait_gone() {
  local wid=$1 seconds=${2:-20}
  poll "$seconds" sh -c "! xwininfo -id $wid 2>/dev/null | grep -q 'Map State: IsViewable'"
}

xsession_focused() {
  [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]
}

# Asks the window manager to activate the window; where the program does not take the focus from that,
# clicks its title bar as a person would. Fails when the window still has no focus.
activate() {
  local wid=$1 x y
  xdotool windowactivate --sync "$wid" >/dev/null 2>&1
  poll 2 xsession_focused "$wid" && return 0
  read -r x y < <(client_origin "$wid")
  xdotool mousemove $((x + 60)) $((y - 8)) click 1
  poll 5 xsession_focused "$wid"
}

client_origin() {
  local info x y
  info=$(xwininfo -id "$1")
  x=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
  y=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
  echo "$x $y"
}

# The window with the frame the window manager put around it (title bar and border).
grab_window() {
  local wid=$1 out=$2 x y w h info extents l=0 r=0 t=0 b=0 grab=${SCREENGRAB:?SCREENGRAB names the screengrab program}
  info=$(xwininfo -id "$wid")
  x=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
  y=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
  w=$(sed -n 's/^ *Width: *//p' <<<"$info")
  h=$(sed -n 's/^ *Height: *//p' <<<"$info")
  extents=$(xprop -id "$wid" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ' ')
  if [[ "$extents" =~ ^([0-9]+),([0-9]+),([0-9]+),([0-9]+)$ ]]; then
    l=${BASH_REMATCH[1]} r=${BASH_REMATCH[2]} t=${BASH_REMATCH[3]} b=${BASH_REMATCH[4]}
  fi
  "$grab" "$out" "$((x - l))" "$((y - t))" "$((w + l + r))" "$((h + t + b))"
}

grab_settled() {
  local wid=$1 out=$2 last="" now
  for _ in $(seq 30); do
    grab_window "$wid" "$out" || return 1
    now=$(md5sum <"$out")
    [ "$now" = "$last" ] && return 0
    last=$now
    sleep 0.15
  done
}
