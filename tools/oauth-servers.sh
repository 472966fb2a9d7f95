#!/bin/bash
# Test servers for signing in with OAuth 2.0, on loopback only: the suite's own authorization server
# (tools/oauth-test-server.py), a Dovecot whose passdb is of type oauth2, asking the authorization
# server's introspection endpoint about each bearer token (XOAUTH2 and OAUTHBEARER), and a Postfix
# whose submission signs in through that Dovecot's auth socket and delivers into it over LMTP.
#
#   oauth-servers.sh start DIR   start them (as root), writing DIR/env
#   oauth-servers.sh stop DIR    stop them
#
# DIR/env gives CALLNOTE_OAUTH_PORT (the authorization server, http://127.0.0.1:PORT is its issuer),
# CALLNOTE_OAUTH_IMAP_PORT, CALLNOTE_OAUTH_SMTP_PORT, CALLNOTE_OAUTH_CLIENT_ID, CALLNOTE_OAUTH_DOMAIN, CALLNOTE_OAUTH_DOVECOT_CONF
# (for doveadm) and CALLNOTE_OAUTH_USERS.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
cmd=${1:-}
dir=${2:-}
[ -n "$cmd" ] && [ -n "$dir" ] || { echo "usage: $0 start|stop DIR" >&2; exit 2; }
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)

users=(alice bob)
domain=callnote.test
client_id=callnote-test-client

servers_tool=oauth-servers
# shellcheck source=tools/servers-lib.sh
. "$here/servers-lib.sh"

stop() {
  if [ -f "$dir/oauth.pid" ]; then
    kill "$(cat "$dir/oauth.pid")" 2>/dev/null || true
    rm -f "$dir/oauth.pid"
  fi
  if [ -f "$dir/postfix/main.cf" ]; then
    postfix -c "$dir/postfix" stop >/dev/null 2>&1 || true
  fi
  if [ -f "$dir/dovecot/dovecot.conf" ]; then
    doveadm -c "$dir/dovecot/dovecot.conf" stop 2>/dev/null || true
  fi
  rm -f "$dir/env"
}

start() {
  if [ "$(id -u)" -ne 0 ]; then
    echo "oauth-servers: must run as root (Dovecot drops to its own users)" >&2
    exit 1
  fi
  stop
  rm -rf "$dir/dovecot" "$dir/mail" "$dir/postfix"
  read -r oauth_port imap_port lmtp_port smtp_port <<<"$(free_ports 4)"
  local d=$dir/dovecot
  mkdir -p "$d/run" "$d/state" "$dir/mail"
  chown nobody:nogroup "$dir/mail"
  chmod 0755 "$dir"
  : >"$dir/users"
  for u in "${users[@]}"; do echo "$u@$domain" >>"$dir/users"; done

  python3 "$here/oauth-test-server.py" "$oauth_port" "$client_id" "$dir/users" \
    </dev/null >>"$dir/oauth.log" 2>&1 &
  echo $! >"$dir/oauth.pid"
  wait_port "$oauth_port"

  cat >"$d/oauth2.conf.ext" <<EOF
introspection_mode = post
introspection_url = http://127.0.0.1:$oauth_port/introspect
force_introspection = yes
username_attribute = username
active_attribute = active
active_value = true
EOF
  cat >"$d/dovecot.conf" <<EOF
protocols = imap lmtp
listen = 127.0.0.1
base_dir = $d/run
state_dir = $d/state
log_path = $d/dovecot.log
instance_name = callnote-oauth-$$
ssl = no
disable_plaintext_auth = no
auth_mechanisms = xoauth2 oauthbearer
auth_failure_delay = 0
passdb {
  driver = oauth2
  mechanisms = xoauth2 oauthbearer
  args = $d/oauth2.conf.ext
}
userdb {
  driver = static
  args = uid=nobody gid=nogroup home=$dir/mail/%n allow_all_users=yes
}
mail_location = maildir:~/Maildir
mail_fsync = never
service imap-login {
  inet_listener imap {
    address = 127.0.0.1
    port = $imap_port
  }
}
service lmtp {
  inet_listener lmtp {
    address = 127.0.0.1
    port = $lmtp_port
  }
}
protocol lmtp {
  postmaster_address = postmaster@$domain
}
service auth {
  unix_listener auth-client {
    mode = 0666
  }
}
EOF
  dovecot -c "$d/dovecot.conf" </dev/null >>"$d/start.log" 2>&1
  wait_port "$imap_port"
  wait_port "$lmtp_port"

  local p=$dir/postfix
  mkdir -p "$p/queue" "$p/data"
  chown postfix "$p/data"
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
myhostname = oauth.$domain
mydestination =
mynetworks =
alias_maps =
alias_database =
local_recipient_maps =
local_transport = error:no local delivery here
default_transport = error:no delivery off this machine
relay_transport = error:no delivery off this machine
virtual_mailbox_domains = $domain
virtual_mailbox_maps = static:ok
virtual_transport = lmtp:inet:127.0.0.1:$lmtp_port
smtpd_sasl_auth_enable = yes
smtpd_sasl_type = dovecot
smtpd_sasl_path = $d/run/auth-client
smtpd_relay_restrictions = permit_sasl_authenticated, reject
smtpd_recipient_restrictions = permit_sasl_authenticated, reject
smtpd_tls_security_level = none
smtputf8_enable = no
biff = no
EOF
  write_postfix_master "$p/master.cf" <<EOF
127.0.0.1:$smtp_port inet n - n - - smtpd
EOF
  if ! postfix -c "$p" start </dev/null >>"$p/start.log" 2>&1; then
    cat "$p/start.log" "$p/postfix.log" >&2 2>/dev/null || true
    exit 1
  fi
  wait_port "$smtp_port"
  cat >"$dir/env.tmp" <<EOF
CALLNOTE_OAUTH_PORT=$oauth_port
CALLNOTE_OAUTH_IMAP_PORT=$imap_port
CALLNOTE_OAUTH_SMTP_PORT=$smtp_port
CALLNOTE_OAUTH_CLIENT_ID=$client_id
CALLNOTE_OAUTH_DOMAIN=$domain
CALLNOTE_OAUTH_DOVECOT_CONF=$d/dovecot.conf
CALLNOTE_OAUTH_USERS="${users[*]}"
EOF
  mv "$dir/env.tmp" "$dir/env"
}

case "$cmd" in
  start) start ;;
  stop) stop ;;
  *) echo "usage: $0 start|stop DIR" >&2; exit 2 ;;
esac
