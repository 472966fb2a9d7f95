#!/usr/bin/env bash
# More test mail servers on loopback, beside the Dovecot and Postfix of tools/mailservers.sh: Exim as the
# submission server (delivering to that Dovecot over LMTP); Cyrus IMAP as the mailbox server (with the
# suite's own SMTP server, tools/smtp-test-server.py, delivering to it over LMTP); Courier IMAP as the
# mailbox server over the Maildirs that Dovecot's LMTP delivers into. Debian's packages of these conflict with
# Dovecot and Postfix (an IMAP server, a mail transport), so they are never installed: `fetch` downloads
# the packages from the package mirror (apt-get download) and unpacks them (dpkg-deb -x) into a folder of
# their own; `start` runs the programs from there, in a private mount namespace (unshare -m) where the
# few fixed paths they insist on (the system's user list, for the user names compiled into them) are
# bind mounts of files in DIR. Nothing is enabled at boot, nothing of the computer's own is replaced, and
# nothing listens on anything but 127.0.0.1.
#
#   tools/mailservers-more.sh fetch               unpacks the servers (once; again when Debian updates them)
#   tools/mailservers-more.sh start exim DIR      Dovecot and Exim in DIR; ports and paths in DIR/env
#   tools/mailservers-more.sh start cyrus DIR     Cyrus IMAP and the suite's own SMTP server in DIR
#   tools/mailservers-more.sh start courier DIR   Courier IMAP over the Maildirs of a Dovecot set in DIR
#   tools/mailservers-more.sh stop exim DIR       stops what start started there
#   tools/mailservers-more.sh ensure exim DIR     starts them unless DIR/env names running servers
#   tools/mailservers-more.sh version exim        the unpacked server's version
#
# DIR/env has the keys of tools/mailservers.sh, with CALLNOTE_SMTP_SERVER=exim and the SMTP ports Exim's.
# The unpacked servers live in CALLNOTE_TEST_SERVERS_ROOT (default /var/cache/callnote-test-servers as
# root, else ~/.cache/callnote-test-servers). Starting needs root, as for tools/mailservers.sh.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

if [ -n "${CALLNOTE_TEST_SERVERS_ROOT:-}" ]; then
  root=$CALLNOTE_TEST_SERVERS_ROOT
elif [ "$(id -u)" -eq 0 ]; then
  root=/var/cache/callnote-test-servers
else
  root=${XDG_CACHE_HOME:-$HOME/.cache}/callnote-test-servers
fi

users=(alice bob carol)
domain=callnote.test

# The packages of each server: the program and the libraries Debian 12 does not already have.
packages_exim=(exim4-daemon-light libgnutls-dane0)
packages_cyrus=(cyrus-imapd cyrus-common sasl2-bin libxapian30 libical3)
packages_courier=(courier-imap courier-base courier-authlib courier-authdaemon courier-authlib-userdb
  libcourier-unicode4 libgamin0 gamin)

packages_of() {
  case "$1" in
    exim) echo "${packages_exim[@]}" ;;
    cyrus) echo "${packages_cyrus[@]}" ;;
    courier) echo "${packages_courier[@]}" ;;
    *) echo "mailservers-more: no server called $1" >&2; exit 2 ;;
  esac
}

# Downloads and unpacks the packages of `name` into $root/name, unless the same versions are there.
fetch_one() {
  local name=$1 target=$root/$1 versions work p
  read -ra pkgs <<<"$(packages_of "$name")"
  versions=$(apt-cache policy "${pkgs[@]}" 2>/dev/null | awk '/^[^ ]/ { p = $1 } /Candidate:/ { print p, $2 }')
  if [ -f "$target/.versions" ] && [ "$(cat "$target/.versions")" = "$versions" ] && [ -n "$versions" ]; then
    return 0
  fi
  work=$(mktemp -d)
  if ! (cd "$work" && apt-get download -qq "${pkgs[@]}" >/dev/null 2>&1); then
    # No package lists yet (a fresh machine): read them once.
    if [ "$(id -u)" -eq 0 ]; then apt-get update -qq; fi
    (cd "$work" && apt-get download -qq "${pkgs[@]}") || {
      echo "mailservers-more: cannot download ${pkgs[*]}" >&2
      rm -rf "$work"
      return 1
    }
  fi
  rm -rf "$target.new"
  mkdir -p "$target.new"
  for p in "$work"/*.deb; do dpkg-deb -x "$p" "$target.new"; done
  rm -rf "$work"
  [ -n "$versions" ] && echo "$versions" >"$target.new/.versions"
  rm -rf "$target"
  mv "$target.new" "$target"
  echo "mailservers-more: $name unpacked into $target"
}

fetch() {
  mkdir -p "$root"
  fetch_one exim
  fetch_one cyrus
  fetch_one courier
}

servers_tool=mailservers-more
# The unpacked servers start more slowly: up to ten seconds for a port.
wait_port_tries=200
# shellcheck source=tools/servers-lib.sh
. "$here/servers-lib.sh"

# DIR/etc: what the server's package would put into /etc (its configuration, its user in the system's
# user and group lists), to lie over the system's /etc inside the server's mount namespace only.
write_etc() {
  local etc=$1 user=$2 uid=$3
  mkdir -p "$etc"
  grep -v "^$user:" /etc/passwd >"$etc/passwd"
  echo "$user:x:$uid:$uid::/nonexistent:/usr/sbin/nologin" >>"$etc/passwd"
  grep -v "^$user:" /etc/group >"$etc/group"
  echo "$user:x:$uid:" >>"$etc/group"
  chmod 0644 "$etc/passwd" "$etc/group"
}

# Runs "$@" in a mount namespace of its own where the server's /etc ($1) and the unpacked package's /usr
# ($2) lie over the system's (overlays read from both and writing to neither), so that the paths compiled
# into the server's programs hold: their configuration file, their user, the program they re-run.
in_namespace() {
  local etc=$1 usr=$2
  shift 2
  unshare -m --propagation private sh -c \
    'mount -t overlay callnote-test -o "lowerdir=$1:/etc" /etc &&
     mount -t overlay callnote-test -o "lowerdir=$2:/usr" /usr && shift 2 && exec "$@"' \
    sh "$etc" "$usr" "$@"
}

# ---- Exim ----------------------------------------------------------------------------------------------

# Exim runs as "Debian-exim", a name compiled into it; here that user is nobody's uid.
exim_uid=65534

exim_bin() {
  echo "$root/exim/usr/sbin/exim4"
}

write_exim() {
  local e=$dir/exim u list=""
  # A restart starts with an empty queue, as the Postfix set does.
  rm -rf "$e/spool"
  mkdir -p "$e/spool" "$e/log"
  write_etc "$e/etc" Debian-exim "$exim_uid"
  mkdir -p "$e/etc/exim4"
  : >"$e/passwords"
  for u in "${users[@]}"; do
    echo "$u@$domain: $u-pw" >>"$e/passwords"
    list="$list${list:+ : }$u"
  done
  # The receiving processes run as the Exim user: they need the key.
  install -m 0600 -o "$exim_uid" "$dir/tls/server.key" "$e/server.key"
  install -m 0644 "$dir/tls/server.crt" "$e/server.crt"
  chmod 0640 "$e/passwords"
  chown -R "$exim_uid:$exim_uid" "$e/spool" "$e/log" "$e/passwords"
  cat >"$e/etc/exim4/exim4.conf" <<EOF
primary_hostname = mail.$domain
domainlist local_domains = $domain
local_interfaces = 127.0.0.1
daemon_smtp_ports = $exim_smtp_port : $exim_smtps_port
tls_on_connect_ports = $exim_smtps_port
spool_directory = $e/spool
log_file_path = $e/log/%slog
pid_file_path = $e/exim.pid
tls_certificate = $e/server.crt
tls_privatekey = $e/server.key
tls_advertise_hosts = *
auth_advertise_hosts = *
host_lookup =
rfc1413_hosts =
smtputf8_advertise_hosts =
never_users = root
keep_environment =
acl_smtp_rcpt = check_rcpt
message_size_limit = 50M

begin acl

check_rcpt:
  deny    message = Access denied
          !authenticated = *
  accept  domains = +local_domains
          local_parts = $list
  deny    message = User unknown

begin routers

dovecot:
  driver = manualroute
  domains = +local_domains
  local_parts = $list
  route_list = * 127.0.0.1
  self = send
  transport = dovecot_lmtp

begin transports

dovecot_lmtp:
  driver = smtp
  protocol = lmtp
  port = $lmtp_port
  hosts_try_fastopen =

begin retry

* * F,2m,5s

begin authenticators

plain:
  driver = plaintext
  public_name = PLAIN
  server_prompts = :
  server_condition = \${if eq{\$auth3}{\${lookup{\$auth2}lsearch{$e/passwords}{\$value}fail}}}
  server_set_id = \$auth2

login:
  driver = plaintext
  public_name = LOGIN
  server_prompts = Username:: : Password::
  server_condition = \${if eq{\$auth2}{\${lookup{\$auth1}lsearch{$e/passwords}{\$value}fail}}}
  server_set_id = \$auth1
EOF
}

start_exim() {
  local e=$dir/exim
  if [ -f "$e/ports" ]; then
    read -r exim_smtp_port exim_smtps_port <"$e/ports"
  else
    mkdir -p "$e"
    read -r exim_smtp_port exim_smtps_port <<<"$(free_ports 2)"
    echo "$exim_smtp_port $exim_smtps_port" >"$e/ports"
  fi
  write_exim
  chmod 0644 "$e/etc/exim4/exim4.conf"
  in_namespace "$e/etc" "$root/exim/usr" /usr/sbin/exim4 -bd -q30s </dev/null >>"$e/start.log" 2>&1 &
  wait_port "$exim_smtp_port"
  wait_port "$exim_smtps_port"
}

stop_exim() {
  local e=$dir/exim pid
  [ -f "$e/exim.pid" ] || return 0
  pid=$(cat "$e/exim.pid")
  kill -TERM "$pid" 2>/dev/null || true
  wait_gone "$pid"
  rm -f "$e/exim.pid"
}

# ---- Cyrus IMAP ----------------------------------------------------------------------------------------

# Cyrus runs as "cyrus" of the group "mail" (names compiled into it); here a uid no one else has.
cyrus_uid=64970

write_cyrus() {
  local c=$dir/cyrus u
  [ -n "$dir" ] && [ -d "$dir" ] || exit 1
  rm -rf "$c/lib" "$c/spool" "$c/etc"
  mkdir -p "$c/lib" "$c/spool"
  for u in db socket proc log msg user quota sieve ptclient sync lock; do mkdir -p "$c/lib/$u"; done
  write_etc "$c/etc" cyrus "$cyrus_uid"
  install -m 0600 -o "$cyrus_uid" "$dir/tls/server.key" "$c/server.key"
  install -m 0644 "$dir/tls/server.crt" "$c/server.crt"
  # Debian's own settings where they matter to a client: folders under "INBOX." with "." between levels.
  cat >"$c/etc/imapd.conf" <<CONF
configdirectory: $c/lib
defaultpartition: default
partition-default: $c/spool
servername: mail.$domain
admins: cyrus
altnamespace: no
unixhierarchysep: no
virtdomains: userid
allowplaintext: yes
sasl_pwcheck_method: auxprop
sasl_auxprop_plugin: sasldb
sasl_sasldb_path: $c/sasldb2
sasl_mech_list: PLAIN LOGIN
autocreate_users: anyone
autocreate_post: 1
autocreate_quota: 0
lmtp_downcase_rcpt: yes
tls_server_cert: $c/server.crt
tls_server_key: $c/server.key
syslog_prefix: callnote-test-cyrus
idlesocket: $c/lib/socket/idle
notifysocket: $c/lib/socket/notify
lmtpsocket: $c/lib/socket/lmtp
CONF
  cat >"$c/etc/cyrus.conf" <<CONF
START {
  recover cmd="ctl_cyrusdb -r"
}
SERVICES {
  imap cmd="imapd" listen="127.0.0.1:$imap_port" prefork=0
  imaps cmd="imapd -s" listen="127.0.0.1:$imaps_port" prefork=0
  lmtp cmd="lmtpd -a" listen="127.0.0.1:$lmtp_port" prefork=0
}
EVENTS {
}
DAEMON {
}
CONF
  chmod 0644 "$c/etc/imapd.conf" "$c/etc/cyrus.conf"
  rm -f "$c/sasldb2"
  for u in "${users[@]}"; do
    printf '%s' "$u-pw" | in_namespace "$c/etc" "$root/cyrus/usr" /usr/sbin/saslpasswd2 -p -c -f "$c/sasldb2" \
      -u "$domain" "$u"
  done
  chown -R "$cyrus_uid:8" "$c/lib" "$c/spool" "$c/sasldb2"
  chmod 0640 "$c/sasldb2"
}

start_cyrus() {
  local c=$dir/cyrus u
  if [ -f "$dir/ports" ]; then
    read -r imap_port imaps_port lmtp_port smtp_port smtps_port <"$dir/ports"
  else
    rm -rf "$dir/cyrus" "$dir/tls" "$dir/env" "$dir/smtp"
    read -r imap_port imaps_port lmtp_port smtp_port smtps_port <<<"$(free_ports 5)"
    echo "$imap_port $imaps_port $lmtp_port $smtp_port $smtps_port" >"$dir/ports"
    mkdir -p "$dir/tls"
    openssl req -x509 -newkey rsa:2048 -nodes -keyout "$dir/tls/server.key" -out "$dir/tls/server.crt" -days 30 \
      -subj "/CN=localhost" -addext "subjectAltName=DNS:localhost" 2>/dev/null
    chmod 0644 "$dir/tls/server.crt"
  fi
  chmod 0755 "$dir"
  mkdir -p "$c"
  write_cyrus
  in_namespace "$c/etc" "$root/cyrus/usr" /usr/lib/cyrus/bin/master -p "$c/master.pid" \
    </dev/null >>"$c/start.log" 2>&1 &
  wait_port "$imap_port"
  wait_port "$lmtp_port"
  # The suite's own SMTP server, delivering to Cyrus over LMTP.
  start_own_smtp
  wait_port "$smtp_port"
  wait_port "$smtps_port"
  cat >"$dir/env.tmp" <<ENV
CALLNOTE_IMAP_PORT=$imap_port
CALLNOTE_IMAPS_PORT=$imaps_port
CALLNOTE_LMTP_PORT=$lmtp_port
CALLNOTE_SMTP_PORT=$smtp_port
CALLNOTE_SMTPS_PORT=$smtps_port
CALLNOTE_MAIL_DOMAIN=$domain
CALLNOTE_SMTP_SERVER=own
CALLNOTE_IMAP_SERVER=cyrus
CALLNOTE_MAIL_USERS="${users[*]}"
CALLNOTE_TLS_CERT=$dir/tls/server.crt
ENV
  mv "$dir/env.tmp" "$dir/env"
}

stop_cyrus() {
  local c=$dir/cyrus pid
  if [ -f "$dir/smtp/pid" ]; then
    kill "$(cat "$dir/smtp/pid")" 2>/dev/null || true
    rm -f "$dir/smtp/pid"
  fi
  rm -f "$dir/env"
  [ -f "$c/master.pid" ] || return 0
  pid=$(cat "$c/master.pid")
  kill -TERM "$pid" 2>/dev/null || true
  wait_gone "$pid"
  rm -f "$c/master.pid"
}

# ---- Courier IMAP --------------------------------------------------------------------------------------

# Courier reads the Maildirs Dovecot's LMTP delivers into (both keep Maildir++ folders, ".Sent"), as the
# user those files belong to.
courier_uid=65534

write_courier() {
  local c=$dir/courier u hash
  [ -n "$dir" ] && [ -d "$dir" ] || exit 1
  rm -rf "$c/etc" "$c/run"
  mkdir -p "$c/etc/courier" "$c/run/courier/authdaemon"
  cp /etc/passwd /etc/group "$c/etc/"
  : >"$c/etc/courier/userdb"
  for u in "${users[@]}"; do
    hash=$(openssl passwd -6 "$u-pw")
    mkdir -p "$dir/mail/$u/Maildir/cur" "$dir/mail/$u/Maildir/new" "$dir/mail/$u/Maildir/tmp"
    printf '%s\tuid=%s|gid=%s|home=%s|mail=%s|systempw=%s\n' "$u@$domain" "$courier_uid" "$courier_uid" \
      "$dir/mail/$u" "$dir/mail/$u/Maildir" "$hash" >>"$c/etc/courier/userdb"
  done
  chown -R "$courier_uid:$courier_uid" "$dir/mail"
  chmod 0600 "$c/etc/courier/userdb"
  printf '%s\n' 'authmodulelist="authuserdb"' daemons=2 authdaemonvar=/run/courier/authdaemon DEBUG_LOGIN=0 \
    'DEFAULTOPTIONS=""' 'LOGGEROPTS=""' >"$c/etc/courier/authdaemonrc"
  # The certificate with its key, read by couriertls after imapd has dropped root.
  cat "$dir/tls/server.key" "$dir/tls/server.crt" >"$c/etc/courier/imapd.pem"
  chown "$courier_uid" "$c/etc/courier/imapd.pem"
  chmod 0600 "$c/etc/courier/imapd.pem"
  # Debian's imapd settings where a client sees them; no SPECIAL-USE (Courier has none), IDLE by polling.
  cat >"$c/etc/courier/imapd" <<CONF
IMAP_CAPABILITY="IMAP4rev1 UIDPLUS CHILDREN NAMESPACE THREAD=ORDEREDSUBJECT THREAD=REFERENCES SORT QUOTA IDLE"
IMAP_CAPABILITY_TLS="IMAP4rev1 UIDPLUS CHILDREN NAMESPACE THREAD=ORDEREDSUBJECT THREAD=REFERENCES SORT QUOTA IDLE AUTH=PLAIN"
IMAP_KEYWORDS=1
IMAP_ACL=1
IMAP_PROXY=0
IMAP_IDLE_TIMEOUT=60
IMAP_MAILBOX_SANITY_CHECK=1
IMAP_CHECK_ALL_FOLDERS=0
IMAP_UMASK=022
IMAP_ULIMITD=131072
IMAP_USELOCKS=1
IMAP_ENHANCEDIDLE=0
IMAP_TRASHFOLDERNAME=Trash
IMAP_MOVE_EXPUNGE_TO_TRASH=0
IMAP_STARTTLS=YES
IMAP_TLS_REQUIRED=0
COURIERTLS=/usr/bin/couriertls
TLS_CERTFILE=/etc/courier/imapd.pem
TLS_VERIFYPEER=NONE
TLS_TRUSTCERTS=/etc/ssl/certs/ca-certificates.crt
MAILDIRPATH=Maildir
CONF
  chmod 0644 "$c/etc/courier/imapd" "$c/etc/courier/authdaemonrc"
  in_namespace "$c/etc" "$root/courier/usr" /usr/sbin/makeuserdb -f "$c/etc/courier/userdb"
}

start_courier() {
  local c=$dir/courier
  # Dovecot's LMTP delivers (from the suite's own SMTP server); Dovecot's IMAP stays beside, unused.
  CALLNOTE_TEST_SMTP=own bash "$here/mailservers.sh" start "$dir"
  if [ -f "$c/ports" ]; then
    read -r courier_imap_port courier_imaps_port <"$c/ports"
  else
    mkdir -p "$c"
    read -r courier_imap_port courier_imaps_port <<<"$(free_ports 2)"
    echo "$courier_imap_port $courier_imaps_port" >"$c/ports"
  fi
  write_courier
  # authdaemond and the two listeners share one namespace: the authentication socket is in its /run.
  in_namespace "$c/etc" "$root/courier/usr" setsid sh -c '
    c=$1 imap=$2 imaps=$3
    mount -t tmpfs callnote-test "/run" && mkdir -p /run/courier/authdaemon
    echo $$ >"$c/namespace.pid"
    readlink /proc/$$/ns/mnt >"$c/namespace.mnt"
    set -a
    . /etc/courier/imapd
    set +a
    /usr/lib/courier/courier-authlib/authdaemond &
    tcpd="/usr/sbin/couriertcpd -address=127.0.0.1 -nodnslookup -noidentlookup -maxprocs=40 -maxperip=100"
    $tcpd "$imap" /usr/lib/courier/courier/imaplogin /usr/bin/imapd Maildir &
    $tcpd "$imaps" /usr/bin/couriertls -server -tcpd /usr/lib/courier/courier/imaplogin /usr/bin/imapd Maildir &
    wait' sh "$c" "$courier_imap_port" "$courier_imaps_port" </dev/null >>"$c/start.log" 2>&1 &
  wait_port "$courier_imap_port"
  wait_port "$courier_imaps_port"
  sed -e "s/^CALLNOTE_IMAP_PORT=.*/CALLNOTE_IMAP_PORT=$courier_imap_port/" \
    -e "s/^CALLNOTE_IMAPS_PORT=.*/CALLNOTE_IMAPS_PORT=$courier_imaps_port/" "$dir/env" >"$dir/env.tmp"
  echo "CALLNOTE_IMAP_SERVER=courier" >>"$dir/env.tmp"
  mv "$dir/env.tmp" "$dir/env"
}

stop_courier() {
  local c=$dir/courier pid i
  if [ -f "$c/namespace.pid" ]; then
    pid=$(cat "$c/namespace.pid")
    # The namespace's shell leads a session of its own: authdaemond, the listeners and their sessions.
    if [ -n "$pid" ] && [ "$pid" -gt 1 ]; then
      pkill -TERM -s "$pid" 2>/dev/null || true
      for i in $(seq 1 100); do
        pgrep -s "$pid" >/dev/null || break
        sleep 0.05
      done
      pkill -KILL -s "$pid" 2>/dev/null || true
    fi
    rm -f "$c/namespace.pid"
  fi
  # What left the session (imapd starts gam_server, which detaches) is still in the namespace.
  if [ -s "$c/namespace.mnt" ] && [ "$(cat "$c/namespace.mnt")" != "$(readlink /proc/1/ns/mnt)" ]; then
    for p in /proc/[0-9]*; do
      [ "$(readlink "$p/ns/mnt" 2>/dev/null)" = "$(cat "$c/namespace.mnt")" ] && kill -KILL "${p#/proc/}" 2>/dev/null
    done
    rm -f "$c/namespace.mnt"
  fi
  bash "$here/mailservers.sh" stop "$dir"
}

# ---- the sets ------------------------------------------------------------------------------------------

running() {
  [ -f "$dir/env" ] || return 1
  # shellcheck disable=SC1091
  . "$dir/env"
  python3 -c "import socket,sys
for p in sys.argv[1:]: socket.create_connection(('127.0.0.1', int(p)), 0.5).close()" \
    "$CALLNOTE_IMAP_PORT" "$CALLNOTE_SMTP_PORT" 2>/dev/null
}

start() {
  if [ "$(id -u)" -ne 0 ]; then
    echo "mailservers-more: must run as root (the servers run their daemons as their own users)" >&2
    exit 1
  fi
  rm -f "$dir/skip"
  if [ ! -d "$root/$server/usr" ]; then
    # Left to the tests to say: they skip with this reason.
    echo "$server is not unpacked on this machine (tools/deps.sh test, or $0 fetch)" | tee "$dir/skip" >&2
    exit 0
  fi
  # A container may allow neither a mount namespace nor overlays: then these servers cannot run here.
  if ! unshare -m --propagation private sh -c 'mount -t overlay callnote-test -o "lowerdir=$1:/usr" /usr' \
    sh "$root/$server/usr" 2>/dev/null; then
    echo "$server cannot run on this machine: no private mount namespace with overlays (unshare -m)" |
      tee "$dir/skip" >&2
    exit 0
  fi
  case "$server" in
    exim)
      # Dovecot from the usual set; its SMTP server stays beside, unused, and Exim takes submission.
      CALLNOTE_TEST_SMTP=own bash "$here/mailservers.sh" start "$dir"
      # shellcheck disable=SC1091
      lmtp_port=$(. "$dir/env" && echo "$CALLNOTE_LMTP_PORT")
      start_exim
      sed -e "s/^CALLNOTE_SMTP_PORT=.*/CALLNOTE_SMTP_PORT=$exim_smtp_port/" \
        -e "s/^CALLNOTE_SMTPS_PORT=.*/CALLNOTE_SMTPS_PORT=$exim_smtps_port/" \
        -e "s/^CALLNOTE_SMTP_SERVER=.*/CALLNOTE_SMTP_SERVER=exim/" "$dir/env" >"$dir/env.tmp"
      mv "$dir/env.tmp" "$dir/env"
      ;;
    cyrus) start_cyrus ;;
    courier) start_courier ;;
  esac
}

stop() {
  case "$server" in
    exim)
      stop_exim
      bash "$here/mailservers.sh" stop "$dir"
      ;;
    cyrus) stop_cyrus ;;
    courier) stop_courier ;;
  esac
}

version() {
  case "$server" in
    exim)
      local d
      d=$(mktemp -d)
      write_etc "$d" Debian-exim "$exim_uid"
      in_namespace "$d" "$root/exim/usr" /usr/sbin/exim4 -bV -C /dev/null 2>/dev/null |
        sed -n 's/^Exim version \([^ ]*\).*/Exim \1/p' || true
      rm -rf "$d"
      ;;
    cyrus) sed -n 's/^cyrus-imapd: \(.*\)/Cyrus IMAP \1/p' "$root/cyrus/.versions" ;;
    courier) sed -n 's/^courier-imap: \(.*\)/Courier IMAP \1/p' "$root/courier/.versions" ;;
  esac
}

cmd=${1:-}
case "$cmd" in
  fetch) fetch; exit 0 ;;
esac
server=${2:-}
dir=${3:-}
case "$server" in
  exim | cyrus | courier) ;;
  *) echo "usage: $0 fetch | start|stop|ensure exim DIR | version exim" >&2; exit 2 ;;
esac
if [ "$cmd" = version ]; then version; exit 0; fi
[ -n "$dir" ] || { echo "usage: $0 start|stop|ensure $server DIR" >&2; exit 2; }
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)
case "$cmd" in
  start) start ;;
  stop) stop ;;
  ensure) running || start ;;
  *) echo "usage: $0 fetch | start|stop|ensure exim DIR | version exim" >&2; exit 2 ;;
esac
