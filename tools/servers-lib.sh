# Functions shared by the scripts that run test servers on loopback (tools/mailservers.sh,
# tools/mailservers-more.sh, tools/oauth-servers.sh); sourced, never run. Messages start with
# $servers_tool; wait_port tries $wait_port_tries times, 50 ms apart (default 100: five seconds).

# Prints N free loopback ports, all different (each is held until all are chosen).
free_ports() {
  python3 - "$1" <<'EOF'
import socket, sys
socks = []
for _ in range(int(sys.argv[1])):
    s = socket.socket()
    s.bind(("127.0.0.1", 0))
    socks.append(s)
print(" ".join(str(s.getsockname()[1]) for s in socks))
EOF
}

# Waits until something on 127.0.0.1 accepts a connection on PORT.
wait_port() {
  local port=$1 i
  for i in $(seq 1 "${wait_port_tries:-100}"); do
    if python3 -c "import socket,sys; socket.create_connection(('127.0.0.1', int(sys.argv[1])), 0.2).close()" "$port" 2>/dev/null; then
      return 0
    fi
    sleep 0.05
  done
  echo "${servers_tool:-servers}: nothing answers on port $port" >&2
  return 1
}

# Waits up to five seconds for process PID to end, then kills it.
wait_gone() {
  local pid=$1 i
  for i in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.05
  done
  kill -KILL "$pid" 2>/dev/null || true
}

# The suite's own SMTP server (tools/smtp-test-server.py) for $users@$domain (password: name + "-pw"),
# on $smtp_port and $smtps_port with DIR/tls's certificate, delivering over LMTP to $lmtp_port; its
# files, and the pid, in DIR/smtp.
start_own_smtp() {
  local o=$dir/smtp
  mkdir -p "$o"
  : >"$o/users"
  for u in "${users[@]}"; do
    echo "$u $(printf '%s' "$u-pw" | sha256sum | cut -d' ' -f1)" >>"$o/users"
  done
  python3 "$here/smtp-test-server.py" "$smtp_port" "$smtps_port" "$lmtp_port" "$domain" "$o/users" \
    "$dir/tls/server.crt" "$dir/tls/server.key" </dev/null >>"$o/smtp.log" 2>&1 &
  echo $! >"$o/pid"
}

# Writes a Postfix master.cf to FILE: the listener lines given on standard input first, then the
# services a loopback Postfix needs; "tls" as the second argument adds the TLS session cache and the
# relay transport that a server with certificates uses.
write_postfix_master() {
  local file=$1 extras=${2:-}
  {
    cat
    echo "pickup    fifo  n - n 60 1 pickup"
    echo "cleanup   unix  n - n - 0 cleanup"
    echo "qmgr      fifo  n - n 300 1 qmgr"
    [ "$extras" = tls ] && echo "tlsmgr    unix  - - n 1000? 1 tlsmgr"
    cat <<'MASTER'
rewrite   unix  - - n - - trivial-rewrite
bounce    unix  - - n - 0 bounce
defer     unix  - - n - 0 bounce
trace     unix  - - n - 0 bounce
verify    unix  - - n - 1 verify
flush     unix  n - n 1000? 0 flush
proxymap  unix  - - n - - proxymap
smtp      unix  - - n - - smtp
MASTER
    [ "$extras" = tls ] && echo "relay     unix  - - n - - smtp"
    cat <<'MASTER'
showq     unix  n - n - - showq
error     unix  - - n - - error
retry     unix  - - n - - error
discard   unix  - - n - - discard
lmtp      unix  - - n - - lmtp
anvil     unix  - - n - 1 anvil
scache    unix  - - n - 1 scache
postlog   unix-dgram n - n - 1 postlogd
MASTER
  } >"$file"
}
