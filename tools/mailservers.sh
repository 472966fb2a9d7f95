#!/usr/bin/env bash
# Test mail servers on loopback: Dovecot (IMAP, IMAPS, LMTP) and Postfix (SMTP submission with
# STARTTLS, SMTPS, SASL through Dovecot, delivery over LMTP), every file under one folder.
#
#   tools/mailservers.sh start DIR   starts both and writes the ports and paths into DIR/env
#   tools/mailservers.sh stop DIR    stops what start started there; nothing is left running
#   tools/mailservers.sh ensure DIR  starts them unless DIR/env names running servers already
#
# Users (password = name + "-pw"): alice, bob and carol @callnote.test. Postfix refuses any other
# recipient and never delivers off this machine. DIR/tls holds a self-signed certificate for "localhost"
# (server.crt, the one the servers show) and an expired one (expired.crt) shown by a plain TLS listener,
# so that clients can test their certificate checks. Needs root (Postfix runs its daemons as "postfix").
#
# Where Postfix is not installed (tools/deps.sh leaves it out where it would replace the computer's own
# mail transport) tools/smtp-test-server.py answers SMTP on the same ports with the same rules;
# CALLNOTE_TEST_SMTP=postfix or =own chooses one. Nothing listens on anything but 127.0.0.1.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

cmd=${1:-}
dir=${2:-}
[ -n "$cmd" ] && [ -n "$dir" ] || { echo "usage: $0 start|stop|ensure DIR" >&2; exit 2; }
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)

users=(alice bob carol)
domain=callnote.test

servers_tool=mailservers
# shellcheck source=tools/servers-lib.sh
. "$here/servers-lib.sh"

make_certificates() {
  local t=$dir/tls
  mkdir -p "$t"
  openssl req -x509 -newkey rsa:2048 -nodes -keyout "$t/server.key" -out "$t/server.crt" -days 30 \
    -subj "/CN=localhost" -addext "subjectAltName=DNS:localhost" 2>/dev/null
  # An expired one needs explicit dates, which only "openssl ca" takes.
  mkdir -p "$t/ca"
  : >"$t/ca/index.txt"
  echo 01 >"$t/ca/serial"
  cat >"$t/ca/ca.cnf" <<EOF
[ca]
default_ca = test
[test]
database = $t/ca/index.txt
serial = $t/ca/serial
new_certs_dir = $t/ca
default_md = sha256
policy = anything
copy_extensions = copy
unique_subject = no
[anything]
commonName = supplied
EOF
  openssl req -new -newkey rsa:2048 -nodes -keyout "$t/expired.key" -out "$t/expired.csr" \
    -subj "/CN=localhost" -addext "subjectAltName=DNS:localhost" 2>/dev/null
  openssl ca -batch -config "$t/ca/ca.cnf" -selfsign -keyfile "$t/expired.key" -in "$t/expired.csr" \
    -startdate 20200101000000Z -enddate 20200201000000Z -out "$t/expired.crt" >/dev/null 2>&1
  chmod 0644 "$t"/*.crt
  chmod 0600 "$t"/*.key
}

# CALLNOTE_DOVECOT_LARGE=1 (bench_imap --kept): Dovecot trusts its own index over rescanning the Maildir
# after every change, as an office with a mailbox of a million messages configures it; the suite, which
# writes Maildir files behind Dovecot's back, keeps the default.
dovecot_tuning() {
  if [ "${CALLNOTE_DOVECOT_LARGE:-}" = 1 ]; then
    echo "maildir_very_dirty_syncs = yes"
  fi
}

write_dovecot() {
  local d=$dir/dovecot
  mkdir -p "$d/run" "$d/state" "$dir/mail"
  chown nobody:nogroup "$dir/mail"
  : >"$d/users.tmp"
  for u in "${users[@]}"; do
    echo "$u@$domain:$(doveadm pw -s SHA512-CRYPT -p "$u-pw")::::::" >>"$d/users.tmp"
  done
  chmod 0644 "$d/users.tmp"
  mv "$d/users.tmp" "$d/users"
  cat >"$d/dovecot.conf" <<EOF
protocols = imap lmtp
listen = 127.0.0.1
base_dir = $d/run
state_dir = $d/state
log_path = $d/dovecot.log
instance_name = callnote-test-$$
ssl = yes
ssl_cert = <$dir/tls/server.crt
ssl_key = <$dir/tls/server.key
ssl_dh = </usr/share/dovecot/dh.pem
disable_plaintext_auth = no
auth_mechanisms = plain login
auth_failure_delay = 0
passdb {
  driver = passwd-file
  args = scheme=SHA512-CRYPT username_format=%u $d/users
}
userdb {
  driver = passwd-file
  args = username_format=%u $d/users
  default_fields = uid=nobody gid=nogroup home=$dir/mail/%n
}
mail_location = maildir:~/Maildir
mail_fsync = never
$(dovecot_tuning)
protocol imap {
  mail_max_userip_connections = 200
}
# Syncing a Maildir of a million messages (bench_imap --kept) takes more than the default 256 MB.
service imap {
  vsz_limit = 1G
}
protocol lmtp {
  postmaster_address = postmaster@$domain
}
service imap-login {
  inet_listener imap {
    address = 127.0.0.1
    port = $imap_port
  }
  inet_listener imaps {
    address = 127.0.0.1
    port = $imaps_port
    ssl = yes
  }
}
service lmtp {
  inet_listener lmtp {
    address = 127.0.0.1
    port = $lmtp_port
  }
}
service auth {
  unix_listener auth-client {
    mode = 0666
  }
}
EOF
}

write_postfix() {
  local p=$dir/postfix
  mkdir -p "$p/queue" "$p/data"
  chown postfix "$p/data"
  local map=""
  for u in "${users[@]}"; do map="$map $u@$domain=$u"; done
  cat >"$p/main.cf" <<EOF
compatibility_level = 3.6
queue_directory = $p/queue
data_directory = $p/data
maillog_file = $p/postfix.log
maillog_file_prefixes = $p
mail_owner = postfix
setgid_group = postdrop
inet_interfaces = 127.0.0.1
inet_protocols = ipv4
myhostname = mail.$domain
mydestination =
mynetworks = 127.0.0.1/32
alias_maps =
alias_database =
local_recipient_maps =
local_transport = error:no local delivery here
default_transport = error:no delivery off this machine
relay_transport = error:no delivery off this machine
virtual_mailbox_domains = $domain
virtual_mailbox_maps = inline:{$map }
virtual_transport = lmtp:inet:127.0.0.1:$lmtp_port
smtpd_sasl_auth_enable = yes
smtpd_sasl_type = dovecot
smtpd_sasl_path = $dir/dovecot/run/auth-client
smtpd_relay_restrictions = permit_sasl_authenticated, reject
smtpd_recipient_restrictions = reject_unlisted_recipient, permit_sasl_authenticated, reject
smtpd_tls_cert_file = $dir/tls/server.crt
smtpd_tls_key_file = $dir/tls/server.key
smtpd_tls_security_level = may
smtpd_tls_auth_only = no
smtputf8_enable = no
# A bare LF in what a client sends is refused (as servers hardened against SMTP smuggling do), so that a
# client sending one fails its test here instead of in an office.
smtpd_forbid_bare_newline = yes
smtpd_forbid_bare_newline_exclusions =
biff = no
EOF
  write_postfix_master "$p/master.cf" tls <<EOF
127.0.0.1:$smtp_port inet n - n - - smtpd
127.0.0.1:$smtps_port inet n - n - - smtpd -o smtpd_tls_wrappermode=yes
EOF
}

smtp_server() {
  case "${CALLNOTE_TEST_SMTP:-}" in
    postfix | own) echo "$CALLNOTE_TEST_SMTP" ;;
    "") if PATH=$PATH:/usr/sbin command -v postfix >/dev/null; then echo postfix; else echo own; fi ;;
    *) echo "mailservers: CALLNOTE_TEST_SMTP is postfix or own, not $CALLNOTE_TEST_SMTP" >&2; exit 2 ;;
  esac
}

running() {
  [ -f "$dir/env" ] || return 1
  # shellcheck disable=SC1091
  . "$dir/env"
  python3 -c "import socket,sys; socket.create_connection(('127.0.0.1', int(sys.argv[1])), 0.5).close()" \
    "$CALLNOTE_IMAP_PORT" 2>/dev/null
}

start() {
  if [ "$(id -u)" -ne 0 ]; then
    echo "mailservers: must run as root (Postfix runs its daemons as its own user)" >&2
    exit 1
  fi
  if running; then
    echo "mailservers: already running in $dir" >&2
    exit 1
  fi
  # A restart in the same folder keeps the ports, the certificates and the mail, as a real server would.
  if [ -f "$dir/ports" ]; then
    read -r imap_port imaps_port lmtp_port smtp_port smtps_port expired_port <"$dir/ports"
    rm -rf "$dir/postfix/queue"
  else
    rm -rf "$dir/dovecot" "$dir/postfix" "$dir/mail" "$dir/tls" "$dir/env"
    read -r imap_port imaps_port lmtp_port smtp_port smtps_port expired_port <<<"$(free_ports 6)"
    echo "$imap_port $imaps_port $lmtp_port $smtp_port $smtps_port $expired_port" >"$dir/ports"
    make_certificates
  fi
  # The servers' own users must reach the folder.
  chmod 0755 "$dir"
  write_dovecot
  smtp=$(smtp_server)
  [ "$smtp" = postfix ] && write_postfix

  dovecot -c "$dir/dovecot/dovecot.conf" </dev/null >>"$dir/dovecot/start.log" 2>&1
  wait_port "$imap_port"
  wait_port "$lmtp_port"
  if [ "$smtp" = postfix ]; then
    # Postfix reports its own start-up errors only on a terminal or in its log.
    if ! postfix -c "$dir/postfix" start </dev/null >>"$dir/postfix/start.log" 2>&1; then
      cat "$dir/postfix/start.log" "$dir/postfix/postfix.log" >&2 2>/dev/null || true
      exit 1
    fi
  else
    start_own_smtp
  fi
  wait_port "$smtp_port"
  wait_port "$smtps_port"
  openssl s_server -quiet -accept "127.0.0.1:$expired_port" -cert "$dir/tls/expired.crt" \
    -key "$dir/tls/expired.key" </dev/null >"$dir/tls/s_server.log" 2>&1 &
  echo $! >"$dir/tls/s_server.pid"
  wait_port "$expired_port"

  cat >"$dir/env.tmp" <<EOF
CALLNOTE_IMAP_PORT=$imap_port
CALLNOTE_IMAPS_PORT=$imaps_port
CALLNOTE_LMTP_PORT=$lmtp_port
CALLNOTE_SMTP_PORT=$smtp_port
CALLNOTE_SMTPS_PORT=$smtps_port
CALLNOTE_EXPIRED_TLS_PORT=$expired_port
CALLNOTE_MAIL_DOMAIN=$domain
CALLNOTE_SMTP_SERVER=$smtp
CALLNOTE_MAIL_USERS="${users[*]}"
CALLNOTE_TLS_CERT=$dir/tls/server.crt
CALLNOTE_EXPIRED_CERT=$dir/tls/expired.crt
CALLNOTE_MAILDIRS=$dir/mail
CALLNOTE_DOVECOT_CONF=$dir/dovecot/dovecot.conf
EOF
  mv "$dir/env.tmp" "$dir/env"
}

# A server's master leads the process group of all its workers; a client session process can outlive
# the master, so the whole group goes.
stop_group() {
  local pid=$1 i
  kill -TERM "$pid" 2>/dev/null || true
  wait_gone "$pid"
  kill -TERM -- "-$pid" 2>/dev/null || true
  for i in $(seq 1 100); do
    kill -0 -- "-$pid" 2>/dev/null || return 0
    sleep 0.05
  done
  kill -KILL -- "-$pid" 2>/dev/null || true
}

stop() {
  if [ -f "$dir/tls/s_server.pid" ]; then
    pid=$(cat "$dir/tls/s_server.pid")
    kill "$pid" 2>/dev/null || true
    wait_gone "$pid"
    rm -f "$dir/tls/s_server.pid"
  fi
  if [ -f "$dir/smtp/pid" ]; then
    pid=$(cat "$dir/smtp/pid")
    kill "$pid" 2>/dev/null || true
    wait_gone "$pid"
    rm -f "$dir/smtp/pid"
  fi
  if [ -f "$dir/postfix/main.cf" ]; then
    postfix -c "$dir/postfix" stop >/dev/null 2>&1 || true
    if [ -f "$dir/postfix/queue/pid/master.pid" ]; then
      pid=$(tr -d ' ' <"$dir/postfix/queue/pid/master.pid")
      [ -n "$pid" ] && stop_group "$pid"
    fi
  fi
  if [ -f "$dir/dovecot/run/master.pid" ]; then
    stop_group "$(cat "$dir/dovecot/run/master.pid")"
    rm -f "$dir/dovecot/run/master.pid"
  fi
  rm -f "$dir/env"
}

case "$cmd" in
  start) start ;;
  stop) stop ;;
  ensure) running || start ;;
  *) echo "usage: $0 start|stop|ensure DIR" >&2; exit 2 ;;
esac
