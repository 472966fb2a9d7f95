#!/usr/bin/env bash
# Makes the pictures of the manual (doc/images/*.png) from the real windows, so that they can be made
# again whenever a window changes. Builds nothing: run `make build` first.
#
#   tools/manual-screenshots.sh [--build DIR] [--out DIR]
#
# The built program runs on a virtual X display at 96 dots per inch with a small window manager, one
# font (DejaVu) and Qt's Fusion style, on a temporary mailroom that holds three phone messages for
# Jane Roe, dropped into her Maildir as another mail program would. The script then works the windows
# with xdotool as a person would (clicks, access keys, shortcuts, typing) and saves each one with its
# title bar. The caller browser is opened by the small show-window helper, which stores a few callers
# first. Nothing of the user's own settings or mail is read or touched.
set -euo pipefail

source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=$source_dir/build
out=$source_dir/doc/images
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build=$(cd "$2" && pwd); shift 2 ;;
    --out) mkdir -p "$2"; out=$(cd "$2" && pwd); shift 2 ;;
    -h | --help) sed -n '2,13p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "manual-screenshots.sh: unknown argument $1" >&2; exit 2 ;;
  esac
done
mkdir -p "$out"
for program in callnote callnote-mailroom screengrab show-window; do
  [ -x "$build/$program" ] || { echo "manual-screenshots.sh: $build/$program is missing; run make build" >&2; exit 1; }
done
export SCREENGRAB=$build/screengrab

# shellcheck source=tools/xsession.sh
source "$source_dir/tools/xsession.sh"

scratch=$(mktemp -d)
pids=()
cleanup() {
  local rc=$? p
  if [ $rc -ne 0 ] && [ -n "${DISPLAY:-}" ]; then
    "$SCREENGRAB" "${TMPDIR:-/tmp}/manual-screenshots-failure.png" 2>/dev/null &&
      echo "manual-screenshots.sh: the screen at the failure: ${TMPDIR:-/tmp}/manual-screenshots-failure.png" >&2
  fi
  for p in ${pids[@]+"${pids[@]}"}; do kill "$p" 2>/dev/null || true; done
  for p in ${pids[@]+"${pids[@]}"}; do wait "$p" 2>/dev/null || true; done
  xsession_stop
  rm -rf "$scratch"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

xsession_start "$scratch/x" 96

# Jane Roe's desk on a mailroom of three people.
mailroom=$scratch/mailroom
"$build/callnote-mailroom" create "$mailroom" >/dev/null
"$build/callnote-mailroom" add "$mailroom" jroe "Jane Roe" >/dev/null
"$build/callnote-mailroom" add "$mailroom" desk "Front Desk" >/dev/null
"$build/callnote-mailroom" add "$mailroom" bsmith "Bob Smith" >/dev/null
export HOME=$scratch/home XDG_CONFIG_HOME=$scratch/home/config XDG_DATA_HOME=$scratch/home/data
export XDG_RUNTIME_DIR=$scratch/home/runtime
mkdir -p "$XDG_CONFIG_HOME/callnote" "$XDG_DATA_HOME/callnote" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
# No session bus: the desks must not show notifications on the desktop this runs from.
export DBUS_SESSION_BUS_ADDRESS=unix:path=$XDG_RUNTIME_DIR/no-bus
printf '[Profile]\nService=mailroom\n[Mailroom]\nPath=%s\nMailbox=jroe\n' "$mailroom" >"$XDG_CONFIG_HOME/callnote/MAILPROF.INI"
printf '[Data]\nDataEnabled=1\n' >"$XDG_CONFIG_HOME/callnote/CNOTE.INI"
printf 'Bob Smith\nFront Desk\nJane Roe\n' >"$XDG_DATA_HOME/callnote/recips.lst"
# A print queue of its own, on a scheduler that lives in the scratch folder: the print dialog names it,
# and no printer of this machine shows up.
start_printer() {
  local d=$scratch/cups cupsd
  cupsd=$(PATH=$PATH:/usr/sbin:/sbin command -v cupsd) || { echo "manual-screenshots.sh: cupsd is missing (make deps)" >&2; return 1; }
  mkdir -p "$d"/{spool,cache,state,log,tmp}
  chmod 755 "$scratch" "$d"
  chmod 1777 "$d/tmp"
  printf 'FileDevice Yes\nServerRoot %s\nRequestRoot %s/spool\nCacheDir %s/cache\nStateDir %s/state\nTempDir %s/tmp\nAccessLog %s/log/access_log\nErrorLog %s/log/error_log\nPageLog %s/log/page_log\n' \
    "$d" "$d" "$d" "$d" "$d" "$d" "$d" "$d" >"$d/cups-files.conf"
  printf 'Listen %s/cups.sock\nBrowsing No\nLogLevel warn\nDefaultAuthType None\n<Location />\nOrder allow,deny\nAllow all\n</Location>\n<Policy default>\n<Limit All>\nOrder deny,allow\n</Limit>\n</Policy>\n' \
    "$d" >"$d/cupsd.conf"
  "$cupsd" -f -c "$d/cupsd.conf" -s "$d/cups-files.conf" >"$d/cupsd.out" 2>&1 &
  pids+=($!)
  export CUPS_SERVER=$d/cups.sock
  poll 10 sh -c 'lpstat -r 2>/dev/null | grep -q "is running"' || { echo "manual-screenshots.sh: cupsd did not start" >&2; return 1; }
  PATH=$PATH:/usr/sbin lpadmin -p Office_Laser -E -D "Office Laser" -L "First floor" -v "file:///dev/null" \
    -m lsb/usr/cupsfilters/Generic-PDF_Printer-PDF.ppd
  PATH=$PATH:/usr/sbin lpadmin -d Office_Laser
}
start_printer

# Three phone messages as another mail program leaves them: written into tmp/, then moved into new/.
# The delivery time (the file's modification time) is what the pending list shows.
drop_message() {
  local name=$1 when=$2
  cat >"$mailroom/jroe/tmp/$name"
  touch -d "$when" "$mailroom/jroe/tmp/$name"
  mv "$mailroom/jroe/tmp/$name" "$mailroom/jroe/new/$name"
}
drop_message 1700000000.M1P1.frontdesk "2023-11-14 09:12" <<'EOF'
From: Front Desk <desk@callnote.invalid>
To: Jane Roe <jroe@callnote.invalid>
Subject: PHONE: John Doe	555-0100
Date: Tue, 14 Nov 2023 09:12:00 +0100
Message-ID: <1700000000.1@frontdesk.callnote.invalid>
X-Message-Class: IPM.CallnoteSlip.PhoneMsg
Content-Type: text/plain; charset="utf-8"
Content-Transfer-Encoding: 8bit
MIME-Version: 1.0

CALLNOTE

TO:		Jane Roe
DATE:		11/14/23	9:12 AM
NAME:		John Doe
OF:		Acme Tools
PHONE:		555-0100
ACTION:		Telephoned
		Please Call
		[02]
MESSAGE:	About the order of 12 drills: can it ship on Friday?
EOF
drop_message 1700003000.M2P1.frontdesk "2023-11-14 10:03" <<'EOF'
From: Bob Smith <bsmith@callnote.invalid>
To: Jane Roe <jroe@callnote.invalid>
Subject: PHONE: ! Mary Major	555-0199
Date: Tue, 14 Nov 2023 10:03:00 +0100
Message-ID: <1700003000.2@frontdesk.callnote.invalid>
X-Message-Class: IPM.CallnoteSlip.PhoneMsg
Content-Type: text/plain; charset="utf-8"
Content-Transfer-Encoding: 8bit
MIME-Version: 1.0

CALLNOTE

TO:		Jane Roe
DATE:		11/14/23	10:03 AM
NAME:		Mary Major
OF:		Northwind Bank
PHONE:		555-0199
ACTION:		Will Call Back
		Urgent
		[35]
MESSAGE:	The contract needs your signature today.
EOF

drop_message 1700006600.M3P1.frontdesk "2023-11-14 11:03" <<'EOF'
From: Front Desk <desk@callnote.invalid>
To: Jane Roe <jroe@callnote.invalid>
Subject: PHONE: Ravi Patel	555-0123
Date: Tue, 14 Nov 2023 11:03:00 +0100
Message-ID: <1700006600.3@frontdesk.callnote.invalid>
X-Message-Class: IPM.CallnoteSlip.PhoneMsg
Content-Type: text/plain; charset="utf-8"
Content-Transfer-Encoding: 8bit
MIME-Version: 1.0

CALLNOTE

TO:		Jane Roe
DATE:		11/14/23	11:03 AM
NAME:		Ravi Patel
OF:		Patel Plumbing
PHONE:		555-0123
ACTION:		Returned Call
		[1]
MESSAGE:	Returned your call about the quote.
EOF

# Message logs of the days before, which the call history takes in on its first start.
log_line() { # days-ago time recipients caller company phone note actions
  printf '%s,%s,%s,%s,%s,%s,%s,%s\r\n' "$(date -d "-$1 days" +%-m/%-d/%y)" "$2" "$3" "$4" "$5" "$6" "$7" "$8"
}
{
  log_line 9 "9:05 AM" "Bob Smith" "John Doe" "Acme Tools" "555-0100" "Drill order" "Telephoned Please Call "
  log_line 8 "2:40 PM" "Bob Smith" "Erika Mustermann" "Example Travel" "555-0142" "Flights to Oslo" "Telephoned "
  log_line 6 "11:20 AM" "Front Desk" "Mary Major" "Northwind Bank" "555-0199" "Loan papers" "Will Call Back "
  log_line 4 "10:00 AM" "Bob Smith" "John Doe" "Acme Tools" "555-0100" "Invoice 4711" "Telephoned "
  log_line 2 "4:15 PM" "Front Desk" "Ravi Patel" "Patel Plumbing" "555-0123" "Quote for the kitchen" "Stopped By "
} >"$XDG_DATA_HOME/callnote/CNOTE.LOG"
{
  log_line 7 "9:30 AM" "Jane Roe" "John Doe" "Acme Tools" "555-0100" "Delivery date" "Telephoned Returned Call "
  log_line 5 "1:10 PM" "Jane Roe" "Mary Major" "Northwind Bank" "555-0199" "Signature needed" "Please Call Left Message "
  log_line 3 "3:45 PM" "Jane Roe" "Erika Mustermann" "Example Travel" "555-0142" "Hotel booked" "Telephoned "
  log_line 1 "8:50 AM" "Jane Roe" "John Doe" "Acme Tools" "555-0100" "Twelve drills" "Please Call Try Again "
} >"$XDG_DATA_HOME/callnote/RCVD.LOG"
# The caller browser, over a caller database of three callers. It runs first: the callers it stores are
# the ones the compose step's type-ahead completes, and without the database a new message would stop at
# the question whether to create one.
"$build/show-window" caller-browser "Erika Mustermann" "Example Travel" "555-0142" \
  "John Doe" "Acme Tools" "555-0100" "Mary Major" "Northwind Bank" "555-0199" >"$scratch/show-window.log" 2>&1 &
browser_app=$!
pids+=("$browser_app")
wid=$(wait_window "$browser_app" "Browse Callers") || { cat "$scratch/show-window.log" >&2; exit 1; }
activate "$wid"
grab_settled "$wid" "$out/caller-browser.png"
echo "$out/caller-browser.png"
kill "$browser_app"
wait "$browser_app" 2>/dev/null || true

"$build/callnote" >"$scratch/callnote.log" 2>&1 &
app=$!
pids+=("$app")
main=$(wait_window "$app" Callnote)
activate "$main"
read -r cx cy < <(client_origin "$main")
# The form lies below the menu bar; its pixel places are fixed at 96 dots per inch.
menu_h=$(($(xwininfo -id "$main" | sed -n 's/^ *Height: *//p') - 401))

shot() {
  grab_settled "$1" "$out/$2"
  echo "$out/$2"
}
# A dialog of the program other than the main window, once it is shown.
dialog() {
  local title=$1 wid
  poll 20 sh -c "xdotool search --all --onlyvisible --pid $app --name '^$title\$' | grep -vx $main" >/dev/null ||
    { echo "manual-screenshots.sh: no \"$title\" window" >&2; cat "$scratch/callnote.log" >&2; exit 1; }
  wid=$(xdotool search --all --onlyvisible --pid "$app" --name "^$title\$" | grep -vx "$main" | head -n1)
  echo "$wid"
}
close_dialog() {
  activate "$1"
  xdotool key Escape
  wait_gone "$1"
  activate "$main"
}

# The main window: the pending list with the three messages, the urgent one read (a click on its row).
xdotool mousemove $((cx + 150)) $((cy + menu_h + 268 + 8 + 17)) click 1
poll 10 sh -c "ls '$mailroom/jroe/cur' | grep -q ." || # reading it marks it seen
  { echo "manual-screenshots.sh: the message did not open" >&2; exit 1; }
xdotool mousemove $((cx + 560)) $((cy + 40)) # the pointer off the form
shot "$main" main-window.png

# The print dialog (Ctrl+P) and the dialler (Ctrl+D) for the message on display.
xdotool key ctrl+p
wid=$(dialog "Print Message")
shot "$wid" print-dialog.png
close_dialog "$wid"
xdotool key ctrl+d
wid=$(dialog Autodial)
activate "$wid"
xdotool key alt+s # Setup >>
shot "$wid" dialer.png
close_dialog "$wid"

# Preferences: Options menu (Alt+O), then its access key P.
xdotool key alt+o
sleep 0.3
xdotool key p
wid=$(dialog Callnote)
shot "$wid" preferences.png
close_dialog "$wid"

# Composing: Ctrl+N, then the form filled in from the keyboard; the To field completes from the pick list,
# the caller's name, company and phone from the caller database.
xdotool key ctrl+n
# A box over the new message (a question, say) would take the typing meant for the form.
sleep 0.3
front=$(xdotool getactivewindow)
[ "$front" = "$main" ] ||
  { echo "manual-screenshots.sh: \"$(xdotool getwindowname "$front")\" came up over the new message" >&2; exit 1; }
xdotool type --delay 30 "Bob"
xdotool key Tab
xdotool key alt+c
xdotool type --delay 30 "Erika Mustermann"
xdotool key Tab
xdotool type --delay 30 "Example Travel"
xdotool key alt+p
xdotool type --delay 30 "555-0142"
xdotool key alt+n
xdotool type --delay 30 "Wants to move Thursday's meeting to 3 PM."
xdotool mousemove $((cx + 560)) $((cy + 40))
shot "$main" compose.png
# Find over the pending list (Ctrl+F), after emptying the form (Ctrl+L).
xdotool key ctrl+l
xdotool key ctrl+f
xdotool type --delay 30 "bank"
xdotool mousemove $((cx + 560)) $((cy + 40))
shot "$main" find.png
xdotool key Escape
# The call history (Options, then H) and its reports (Alt+R).
xdotool key alt+o
sleep 0.3
xdotool key h
wid=$(dialog "Call History")
shot "$wid" history.png
activate "$wid"
xdotool key alt+r
reports=$(dialog "Call Reports")
shot "$reports" reports.png
close_dialog "$reports"
close_dialog "$wid"

# Options › Mail Service...: first as this desk has it, the mailroom, with what Test found there; then the
# office's servers filled in from the keyboard as a new user would, with the office directory as the
# address book. No server is asked: the office's names are examples.
xdotool key alt+o
sleep 0.3
xdotool key v
wid=$(dialog "Mail Service")
activate "$wid"
xdotool key alt+t
poll 10 sh -c "xdotool getactivewindow | grep -qx $wid" >/dev/null || true
sleep 0.5
shot "$wid" mail-service-mailroom.png
activate "$wid"
xdotool key alt+o
sleep 0.3
field() { # access key, text
  xdotool key "alt+$1"
  sleep 0.1
  xdotool key ctrl+a
  xdotool type --delay 20 "$2"
}
field i "mail.example.org"
field u "jroe@example.org"
field s "mail.example.org"
field n "jroe@example.org"
field v "ldap.example.org"
field b "ou=people,dc=example,dc=org"
field l "uid=jroe,ou=people,dc=example,dc=org"
field g "directory-password"
sleep 0.3
shot "$wid" mail-service-office.png
# The same office on Microsoft 365: choosing the suite under Sign-in kind fills in its servers; the tenant
# and the client id its administrator gave follow with Tab (the identity provider's field is off).
activate "$wid"
xdotool key alt+k
sleep 0.1
xdotool key Down
sleep 0.2
xdotool key Tab
xdotool key ctrl+a
xdotool type --delay 20 "example.onmicrosoft.com"
xdotool key Tab
xdotool key ctrl+a
xdotool type --delay 20 "00000000-0000-0000-0000-000000000000"
sleep 0.3
shot "$wid" mail-service-oauth.png
activate "$wid"
xdotool key Escape
wait_gone "$wid"
activate "$main"

# The main window in a dark desktop theme (qt6ct's "darker" colour scheme): the form keeps its fixed gray
# look and stays readable; the dialogs, here the preferences, take the theme's colours.
if [ -e /usr/lib/x86_64-linux-gnu/qt6/plugins/platformthemes/libqt6ct.so ] && [ -e /usr/share/qt6ct/colors/darker.conf ]; then
  kill "$app"
  wait "$app" 2>/dev/null || true
  mkdir -p "$XDG_CONFIG_HOME/qt6ct"
  cat >"$XDG_CONFIG_HOME/qt6ct/qt6ct.conf" <<'CONF'
[Appearance]
color_scheme_path=/usr/share/qt6ct/colors/darker.conf
custom_palette=true
style=Fusion
standard_dialogs=default

[Fonts]
fixed="DejaVu Sans Mono,9,-1,5,400,0,0,0,0,0,0,0,0,0,0,1"
general="DejaVu Sans,9,-1,5,400,0,0,0,0,0,0,0,0,0,0,1"
CONF
  QT_QPA_PLATFORMTHEME=qt6ct "$build/callnote" >"$scratch/callnote-dark.log" 2>&1 &
  app=$!
  pids+=("$app")
  main=$(wait_window "$app" Callnote)
  activate "$main"
  read -r cx cy < <(client_origin "$main")
  menu_h=$(($(xwininfo -id "$main" | sed -n 's/^ *Height: *//p') - 401))
  xdotool mousemove $((cx + 150)) $((cy + menu_h + 268 + 8 + 17)) click 1
  xdotool mousemove $((cx + 560)) $((cy + 40))
  sleep 0.5
  shot "$main" main-window-dark.png
  xdotool key alt+o
  sleep 0.3
  xdotool key p
  wid=$(dialog Callnote)
  shot "$wid" preferences-dark.png
  close_dialog "$wid"
  kill "$app"
  wait "$app" 2>/dev/null || true
  rm -rf "$XDG_CONFIG_HOME/qt6ct"
else
  echo "manual-screenshots.sh: qt6ct is not installed (make deps): no pictures in the dark theme" >&2
  exit 1
fi

# The same desk on a German desktop: the main window and the preferences in German (Qt reads LANG itself,
# no glibc locale needs to be there). The message on the form keeps its English labels in the mail text.
kill "$app" 2>/dev/null || true
wait "$app" 2>/dev/null || true
LANG=de_DE.UTF-8 LC_ALL= LANGUAGE= "$build/callnote" >"$scratch/callnote-de.log" 2>&1 &
app=$!
pids+=("$app")
main=$(wait_window "$app" Callnote)
activate "$main"
read -r cx cy < <(client_origin "$main")
menu_h=$(($(xwininfo -id "$main" | sed -n 's/^ *Height: *//p') - 401))
xdotool mousemove $((cx + 150)) $((cy + menu_h + 268 + 8 + 17)) click 1
xdotool mousemove $((cx + 560)) $((cy + 40))
sleep 0.5
shot "$main" main-window-de.png
# Optionen (Alt+O), then Einstellungen (E).
xdotool key alt+o
sleep 0.3
xdotool key e
wid=$(dialog Callnote)
shot "$wid" preferences-de.png
close_dialog "$wid"

# The sign-in on a computer with no web browser set up (none is, in this session's own XDG folders): the
# wait box names where to go and the code to type there. The provider is the suite's own small test
# authorization server on loopback; it only hands out the code, and nobody signs in, so no IMAP server is
# asked.
kill "$app" 2>/dev/null || true
wait "$app" 2>/dev/null || true
oauth_port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
echo "jroe@example.org" >"$scratch/oauth-users"
python3 "$source_dir/tools/oauth-test-server.py" "$oauth_port" callnote-manual "$scratch/oauth-users" \
  >"$scratch/oauth.log" 2>&1 &
pids+=($!)
poll 10 python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$oauth_port/.well-known/openid-configuration', timeout=1)" 2>/dev/null ||
  { echo "manual-screenshots.sh: the test authorization server did not start" >&2; cat "$scratch/oauth.log" >&2; exit 1; }
printf '[Profile]\nService=imap\n[IMAP]\nHost=127.0.0.1\nPort=9\nSecurity=none\nUser=jroe@example.org\nAuth=oauth2\nOAuthProvider=http://127.0.0.1:%s\nOAuthClientId=callnote-manual\n' \
  "$oauth_port" >"$XDG_CONFIG_HOME/callnote/MAILPROF.INI"
"$build/callnote" >"$scratch/callnote-device.log" 2>&1 &
app=$!
pids+=("$app")
# The wait box comes up over the main window after two seconds of waiting, with the code once the
# provider has given one.
main=$(wait_window "$app" Callnote)
poll 20 sh -c "xdotool search --all --onlyvisible --pid $app --name '^Callnote\$' | grep -vx $main" >/dev/null ||
  { echo "manual-screenshots.sh: no sign-in wait box" >&2; cat "$scratch/callnote-device.log" >&2; exit 1; }
wid=$(xdotool search --all --onlyvisible --pid "$app" --name '^Callnote$' | grep -vx "$main" | head -n1)
sleep 0.5
shot "$wid" signin-device-code.png
# Cancel ends the sign-in, so that the program quits at once.
activate "$wid"
xdotool key Escape
wait_gone "$wid"
