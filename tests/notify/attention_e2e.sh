#!/usr/bin/env bash
# The window asks for attention when unread phone messages arrive while the user works elsewhere: the
# built program on a virtual X display with a window manager, a message dropped into its Maildir as a
# delivery would, the running copy told through callnote-launch. The window manager marks the window
# (_NET_WM_STATE_DEMANDS_ATTENTION); an arrival while the window is the active one asks nothing.
#
#   attention_e2e.sh BUILD_DIR SOURCE_DIR
set -uo pipefail

build=$(cd "$1" && pwd)
source_dir=$(cd "$2" && pwd)
# shellcheck source=tests/support/e2e.sh
source "$source_dir/tests/support/e2e.sh"
e2e_on_failure() {
  [ -s "$work/callnote.log" ] && { echo "--- callnote.log"; tail -n 20 "$work/callnote.log"; }
}
for tool in xprop xmessage; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (x11-utils)"
done

xsession_start "$work/x" 96 1024x768 || fail "no X session"

mailroom=$work/mailroom
"$build/callnote-mailroom" create "$mailroom" >/dev/null || fail "callnote-mailroom create"
"$build/callnote-mailroom" add "$mailroom" jroe "Jane Roe" >/dev/null || fail "callnote-mailroom add"

h=$work/home
mkdir -p "$h/config/callnote" "$h/data" "$h/runtime"
chmod 700 "$h/runtime"
printf '[Profile]\nService=mailroom\n[Mailroom]\nPath=%s\nMailbox=jroe\n' "$mailroom" >"$h/config/callnote/MAILPROF.INI"
# No chime player to wait for, no notification service to find: this is about the window.
printf '[Preferences]\nChimes=0\n[Desktop]\nNotifications=0\n' >"$h/config/callnote/CNOTE.INI"
jroe=(HOME="$h" XDG_CONFIG_HOME="$h/config" XDG_DATA_HOME="$h/data" XDG_RUNTIME_DIR="$h/runtime"
  DBUS_SESSION_BUS_ADDRESS="unix:path=$h/runtime/no-bus")

# A plain command, so that the process found by its id is the program itself.
env "${jroe[@]}" "$build/callnote" >"$work/callnote.log" 2>&1 &
pid=$!
pids+=("$pid")
win=$(wait_window "$pid" Callnote 30) || { "$SCREENGRAB" "$work/nowin.png"; fail "the window did not appear"; }

xmessage -name elsewhere -title Elsewhere "another program" &
pids+=($!)
# An X toolkit program names no process on its window: found by its title.
poll 30 sh -c 'xdotool search --onlyvisible --name "^Elsewhere$" >/dev/null' || fail "no other window"
other=$(xdotool search --onlyvisible --name "^Elsewhere$" | head -n1)
activate "$other" || fail "the other window takes no focus"

demands() { xprop -id "$win" _NET_WM_STATE | grep -q _NET_WM_STATE_DEMANDS_ATTENTION; }
demands && fail "the window asks for attention before anything arrived"

deliver() { # NAME
  cp "$source_dir/tests/desk/data/03-urgent-utf8.eml" "$mailroom/jroe/tmp/$1" &&
    mv "$mailroom/jroe/tmp/$1" "$mailroom/jroe/new/$1" || fail "cannot deliver $1"
  env "${jroe[@]}" "$build/callnote-launch" delivered "$mailroom/jroe/new/$1" >>"$work/launch.log" 2>&1 ||
    fail "callnote-launch delivered: $(cat "$work/launch.log")"
}

deliver 1000.first.e2e
poll 30 demands || fail "no attention asked for the arrival while another window was active"

# Coming back to the window ends the request; an arrival while it is active asks nothing.
activate "$win" || fail "the window takes no focus"
poll 30 sh -c "! xprop -id $win _NET_WM_STATE | grep -q _NET_WM_STATE_DEMANDS_ATTENTION" ||
  fail "the request stays after the window was activated"
deliver 1001.second.e2e
listed() { [ "$(ls "$mailroom/jroe/new" "$mailroom/jroe/cur" | grep -c e2e)" -eq 2 ]; }
poll 30 listed || fail "the second message is not there"
sleep 1
demands && fail "the active window asked for attention"
echo "attention: ok"
