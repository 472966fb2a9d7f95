#!/usr/bin/env bash
# Two people on one mailroom, each with the installed program, worked only through the keyboard and
# the mouse on a virtual X display with a window manager:
#   1. the front desk composes a phone message for Jane Roe (Ctrl+N, typing, access keys) and sends it
#      (Ctrl+S); the file in Jane's Maildir carries the class header, the subject and the slip;
#   2. Jane's copy gets it (Ctrl+G), reads it (a click on its row: it becomes seen), ticks Left Message
#      (a click: the stored message is rewritten with the tick), deletes it (the Delete button, the
#      confirmation answered with Alt+Y) and RCVD.LOG holds the line of the deleted message;
#   3. Help > Contents of the installed program opens the installed manual.
# Screenshots of every step are kept in ARTIFACTS.
#
#   desk_e2e.sh BUILD_DIR [ARTIFACTS_DIR]
set -uo pipefail

build=$(cd "$1" && pwd)
artifacts=${2:-$build/e2e-artifacts}
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=tests/support/e2e.sh
source "$source_dir/tests/support/e2e.sh"
prefix=$work/prefix
step=0
mkdir -p "$artifacts"
rm -f "$artifacts"/*.png

# cmake --install rewrites BUILD/install_manifest.txt: the one of a real `make install` is kept.
manifest=$build/install_manifest.txt
[ -f "$manifest" ] && cp -p "$manifest" "$work/manifest.saved"

e2e_on_failure() {
  [ -n "${DISPLAY:-}" ] || return 0
  "$SCREENGRAB" "$artifacts/failure-screen.png" 2>/dev/null
  for f in "$work"/*.log; do
    [ -s "$f" ] && { echo "--- $(basename "$f")"; tail -n 20 "$f"; }
  done
}
e2e_after() {
  if [ -f "$work/manifest.saved" ]; then cp -p "$work/manifest.saved" "$manifest"; else rm -f "$manifest"; fi
  echo "Screenshots: $artifacts"
  ls "$artifacts" 2>/dev/null | sed 's/^/  /'
}
shot() { # WID NAME
  step=$((step + 1))
  grab_settled "$1" "$artifacts/$(printf %02d "$step")-$2.png" || fail "no screenshot of $2"
}

# 1. The program as a user has it: installed into a prefix of its own.
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || fail "cmake --install failed"
for program in callnote callnote-mailroom; do
  [ -x "$prefix/bin/$program" ] || fail "bin/$program is not installed"
done

xsession_start "$work/x" 96 1280x720 || fail "no X session"

# One mailroom, made by the installed tool, and one home per person.
mailroom=$work/mailroom
"$prefix/bin/callnote-mailroom" create "$mailroom" >/dev/null || fail "callnote-mailroom create"
"$prefix/bin/callnote-mailroom" add "$mailroom" desk "Front Desk" >/dev/null || fail "callnote-mailroom add desk"
"$prefix/bin/callnote-mailroom" add "$mailroom" jroe "Jane Roe" >/dev/null || fail "callnote-mailroom add jroe"

# Help > Contents hands the manual to the desktop's opener; this one only notes what it was given.
mkdir -p "$work/bin"
cat >"$work/bin/xdg-open" <<EOF
#!/bin/sh
printf '%s\n' "\$1" >>"$work/opened"
EOF
chmod +x "$work/bin/xdg-open"

home_of() { echo "$work/home-$1"; }
start_copy() { # MAILBOX -> pid
  local h
  h=$(home_of "$1")
  mkdir -p "$h/config/callnote" "$h/data" "$h/runtime"
  chmod 700 "$h/runtime"
  printf '[Profile]\nService=mailroom\n[Mailroom]\nPath=%s\nMailbox=%s\n' "$mailroom" "$1" >"$h/config/callnote/MAILPROF.INI"
  HOME=$h XDG_CONFIG_HOME=$h/config XDG_DATA_HOME=$h/data XDG_RUNTIME_DIR=$h/runtime DBUS_SESSION_BUS_ADDRESS=unix:path=$h/runtime/no-bus PATH=$work/bin:$PATH \
    "$prefix/bin/callnote" >"$work/callnote-$1.log" 2>&1 &
  echo $!
}

desk_pid=$(start_copy desk)
pids+=("$desk_pid")
desk=$(wait_window "$desk_pid" Callnote 30) || fail "the front desk's window did not appear"
jroe_pid=$(start_copy jroe)
pids+=("$jroe_pid")
jroe=$(wait_window "$jroe_pid" Callnote 30) || fail "Jane Roe's window did not appear"
# Side by side, as on two desks.
xdotool windowmove --sync "$desk" 40 60 && xdotool windowmove --sync "$jroe" 680 60 || fail "cannot move the windows"

# 2. The front desk takes a call.
activate "$desk" || fail "the front desk's window takes no focus"
shot "$desk" desk-started
xdotool key ctrl+n
xdotool type --delay 20 "Jane Roe"
xdotool key alt+c
xdotool type --delay 20 "John Doe"
xdotool key Tab
xdotool type --delay 20 "Acme Tools"
xdotool key alt+p
xdotool type --delay 20 "555-0100"
xdotool key alt+n
xdotool type --delay 20 "Re order 12, please call before noon"
xdotool key alt+u # Urgent, on top of the default Telephoned and Please Call
shot "$desk" desk-composed
xdotool key ctrl+s

inbox=$mailroom/jroe
delivered() { ls "$inbox/new" 2>/dev/null | grep -q .; }
poll 20 delivered || fail "no message arrived in Jane Roe's Maildir"
shot "$desk" desk-sent
message=$(ls "$inbox/new" | head -n1)
[ "$(ls "$inbox/new" | wc -l)" -eq 1 ] || fail "more than one message arrived: $(ls "$inbox/new")"

# The message file as any mail reader sees it. Prints the DATE line's date and time.
read_slip() { # FILE EXPECTED-ACTION-LINES...
  python3 - "$@" <<'EOF'
import sys
from email import policy
from email.parser import BytesParser
path, actions = sys.argv[1], sys.argv[2:]
with open(path, "rb") as f:
    msg = BytesParser(policy=policy.default).parse(f)
problems = []
def expect(what, got, want):
    if got != want:
        problems.append(f"{what}: {got!r}, expected {want!r}")
expect("X-Message-Class", msg["X-Message-Class"], "IPM.CallnoteSlip.PhoneMsg")
expect("Subject", msg["Subject"], "PHONE: ! John Doe\t555-0100")
expect("From name", msg["From"].addresses[0].display_name, "Front Desk")
expect("To name", msg["To"].addresses[0].display_name, "Jane Roe")
expect("content type", msg.get_content_type(), "text/plain")
lines = msg.get_content().replace("\r\n", "\n").split("\n")
expect("first line", lines[0], "CALLNOTE")
fields = {l.split(":", 1)[0]: l.split(":", 1)[1].lstrip("\t") for l in lines if ":" in l and not l.startswith("\t")}
for label, want in [("TO", "Jane Roe"), ("NAME", "John Doe"), ("OF", "Acme Tools"), ("PHONE", "555-0100"),
                    ("MESSAGE", "Re order 12, please call before noon")]:
    expect(label, fields.get(label), want)
at = next((i for i, l in enumerate(lines) if l.startswith("ACTION:")), None)
if at is None:
    problems.append("no ACTION line")
else:
    got = [lines[at].split(":", 1)[1].strip("\t")] + [l.strip("\t") for l in lines[at + 1:] if l.startswith("\t\t")]
    expect("actions", got, actions)
if problems:
    print("\n".join(problems), file=sys.stderr)
    sys.exit(1)
date, time = fields["DATE"].split("\t")
print(date, time, sep="\t")
EOF
}
stamp=$(read_slip "$inbox/new/$message" Telephoned "Please Call" Urgent "[025]") ||
  fail "the delivered message is not the slip that was sent"
sent_date=${stamp%%$'\t'*}
sent_time=${stamp#*$'\t'}

# 3. Jane Roe gets it, reads it, ticks Left Message and deletes it.
activate "$jroe" || fail "Jane Roe's window takes no focus"
xdotool key ctrl+g
read -r jx jy < <(client_origin "$jroe")
# The form's controls sit at fixed pixels below the menu bar at 96 dots per inch.
menu_h=$(($(xwininfo -id "$jroe" | sed -n 's/^ *Height: *//p') - 401))
shot "$jroe" jroe-listed
xdotool mousemove $((jx + 150)) $((jy + menu_h + 268 + 8)) click 1
seen() { ls "$inbox/cur" 2>/dev/null | grep -q ':2,.*S'; }
poll 10 seen || fail "the message was not listed or did not open: it is not marked seen"
shot "$jroe" jroe-read
read_file=$(ls "$inbox/cur" | head -n1)

xdotool mousemove $((jx + 415 + 20)) $((jy + menu_h + 96 + 9)) click 1 # Left Message
ticked() { read_slip "$inbox/cur/$read_file" Telephoned "Please Call" Urgent "Left Message" "[0257]" >/dev/null 2>&1; }
poll 10 ticked || { read_slip "$inbox/cur/$read_file" Telephoned "Please Call" Urgent "Left Message" "[0257]";
  fail "ticking Left Message did not store the tick"; }
shot "$jroe" jroe-left-message

xdotool mousemove $((jx + 307 + 36)) $((jy + menu_h + 4 + 12)) click 1 # Delete
confirm=$(wait_window "$jroe_pid" "Delete Message" 10) || fail "no confirmation before the deletion"
activate "$confirm" || fail "the confirmation takes no focus"
shot "$confirm" jroe-confirm-delete
xdotool key alt+y
wait_gone "$confirm" 10 || fail "the confirmation stayed open"
gone() { [ -z "$(ls "$inbox/cur" "$inbox/new" 2>/dev/null | grep -v ':$' | grep .)" ]; }
poll 10 gone || fail "the message is still in the Maildir: $(ls -R "$inbox")"
shot "$jroe" jroe-deleted

log=$(home_of jroe)/data/callnote/RCVD.LOG
[ -f "$log" ] || fail "no RCVD.LOG after the deletion"
want="$sent_date,$sent_time,Jane Roe,John Doe,Acme Tools,555-0100,Re order 12- please call before noon,Telephoned Please Call Urgent Left Message "
printf '%s\r\n' "$want" >"$work/rcvd.want"
cmp -s "$log" "$work/rcvd.want" || {
  echo "RCVD.LOG:"; od -c "$log" | head -20
  fail "RCVD.LOG does not hold exactly the line of the deleted message: $want"
}

# 4. Help > Contents of the installed program (Alt+H, C) opens the installed manual.
activate "$desk" || fail "the front desk's window takes no focus"
xdotool key alt+h
sleep 0.3 # the menu opens on the next event round; the access key then goes to it
xdotool key c
poll 10 test -s "$work/opened" || fail "Help > Contents opened nothing"
opened=$(head -n1 "$work/opened")
opened=${opened#file://}
[ "$opened" = "$prefix/share/callnote/cnote.html" ] || fail "Help > Contents opened $opened, not the installed manual"
grep -o 'src="images/[^"]*"' "$opened" | sed 's/^src="//; s/"$//' | while read -r picture; do
  [ -f "$prefix/share/callnote/$picture" ] || fail "the installed manual shows $picture, which is not installed"
done || exit 1
shot "$desk" desk-after-help

echo "End-to-end run passed: sent, delivered, listed, read, ticked, deleted, logged; the manual opens."
