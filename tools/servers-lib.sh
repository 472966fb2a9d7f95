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
