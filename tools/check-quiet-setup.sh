#!/usr/bin/env bash
# Checks that installing what `make run` needs opens nothing to the network and enables nothing at
# boot. Run it as yourself or as root on a Debian machine:
#
#   tools/check-quiet-setup.sh [run|package|test]   (default run)
#
# 1. Notes the listening sockets, the services enabled at boot and the installed packages.
# 2. Runs tools/deps.sh with that set (which asks for sudo only when something is missing).
# 3. Notes them again after a moment and reports what is new. A new listening socket on an address
#    other than loopback, or a newly enabled service, is a failure (exit 1).
#    Listing the sockets needs ss: iproute2 is installed first where it is missing; where that fails
#    the check says it could not look and exits 2.
# 4. Names the packages of the set that bring a service (a systemd unit that can be enabled, or an
#    init script): for the run set any is a failure. Their dependencies' services are listed too.
set -uo pipefail
cd "$(dirname "$0")/.."
mode=${1:-run}
failures=0

# Listening sockets are read with ss (iproute2), which a minimal system lacks: it is installed first,
# so that the check can look. Without it the check says it could not look and fails; it never reports
# "no new socket" about sockets it did not see.
if ! command -v ss >/dev/null; then
  echo "== ss is missing: installing iproute2 to list the listening sockets"
  as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  if ! { "${as_root[@]}" apt-get update -qq &&
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends iproute2; } ||
    ! command -v ss >/dev/null; then
    echo "FAILED: could not check: ss is missing and iproute2 could not be installed, so the listening sockets cannot be listed"
    exit 2
  fi
fi

listening() {
  # "proto address:port process", loopback left out. An ss that cannot list them fails the check.
  local out
  out=$(ss -Hltunp) || { echo "FAILED: could not check: ss could not list the listening sockets" >&2; exit 2; }
  awk '{print $1, $5, $7}' <<<"$out" |
    grep -Ev ' (127\.[0-9.]+|\[::1\]|\[::ffff:127\.[0-9.]+\]|::1):[0-9]+ ' | sort -u || true
}
enabled() {
  # Files tell the truth whether or not systemd is running (in a container or chroot it is not).
  find /etc/systemd/system -path '*.wants/*' -printf '%f\n' 2>/dev/null
  if [ -d /run/systemd/system ]; then
    systemctl list-unit-files --state=enabled --no-legend 2>/dev/null | awk '{print $1}'
  fi
  for d in /etc/rc2.d /etc/rc3.d /etc/rc4.d /etc/rc5.d; do
    [ -d "$d" ] && find "$d" -name 'S*' -printf 'sysv:%f\n' | sed 's/^sysv:S[0-9]*/sysv:/'
  done
}
packages() { dpkg-query -W -f='${Package}\n' 2>/dev/null | sort -u; }
ports_only() { awk '{print $1, $2}' | sort -u; }

trap 'rm -f /tmp/quiet.$$.*' EXIT
listening >/tmp/quiet.$$.listen.before || exit 2
enabled | sort -u >/tmp/quiet.$$.enabled.before
packages >/tmp/quiet.$$.packages.before

echo "== tools/deps.sh $mode"
bash tools/deps.sh "$mode" || { echo "FAIL: tools/deps.sh $mode failed"; exit 1; }
# A service started by a package's scripts takes a moment to listen.
sleep 3

listening >/tmp/quiet.$$.listen.after || exit 2
enabled | sort -u >/tmp/quiet.$$.enabled.after
packages >/tmp/quiet.$$.packages.after

new_packages=$(comm -13 /tmp/quiet.$$.packages.before /tmp/quiet.$$.packages.after)
echo "== Packages installed now: $(echo "$new_packages" | grep -c . || true)"
[ -n "$new_packages" ] && echo "$new_packages" | tr '\n' ' ' && echo

new_sockets=$(comm -13 <(ports_only </tmp/quiet.$$.listen.before) <(ports_only </tmp/quiet.$$.listen.after))
echo "== New listening sockets on addresses other than loopback:"
if [ -n "$new_sockets" ]; then
  grep -F -f <(echo "$new_sockets") /tmp/quiet.$$.listen.after
  failures=$((failures + 1))
else
  echo "none"
fi

new_enabled=$(comm -13 /tmp/quiet.$$.enabled.before /tmp/quiet.$$.enabled.after)
echo "== Newly enabled services:"
if [ -n "$new_enabled" ]; then
  echo "$new_enabled"
  failures=$((failures + 1))
else
  echo "none"
fi

echo "== Listening now on addresses other than loopback (for reference; not only what this install did):"
[ -s /tmp/quiet.$$.listen.after ] && cat /tmp/quiet.$$.listen.after || echo "none"

# The services the set's packages bring, and those of what they depend on (alternatives included),
# as far as they are installed. The set's own packages must bring none; among their dependencies the
# base system (priority required or important, on every Debian machine) is left out, the rest named.
services_of() {
  local files units scripts
  files=$(dpkg-query -L "$1" 2>/dev/null) || return 0
  units=$(grep -E '^(/usr)?/lib/systemd/system/[^/]+\.(service|socket|path|timer)$' <<<"$files" |
    while read -r unit; do grep -qs '^\[Install\]' "$unit" && basename "$unit"; done | tr '\n' ' ')
  scripts=$(grep -E '^/etc/init\.d/[^/]+$' <<<"$files" | xargs -r -n1 basename | sed 's/^/init.d:/' | tr '\n' ' ')
  [ -z "$units$scripts" ] || echo "$1: $units$scripts"
}
set_packages=$(bash tools/deps.sh "$mode" --list)
echo "== Packages of the '$mode' set that bring a service:"
own=$(for pkg in $set_packages; do services_of "$pkg"; done)
if [ -n "$own" ]; then
  echo "$own"
  [ "$mode" = run ] && failures=$((failures + 1))
else
  echo "none"
fi
closure=$(apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts --no-breaks \
  --no-replaces --no-enhances $set_packages 2>/dev/null | grep -v '^ ' | grep -v '^<' | sort -u)
deps_with=$(for pkg in $closure; do
  grep -qxF "$pkg" <<<"$set_packages" && continue
  case "$(dpkg-query -W -f='${Priority}' "$pkg" 2>/dev/null)" in required | important) continue ;; esac
  services_of "$pkg"
done)
echo "== Their dependencies ($(echo "$closure" | grep -c .), base system left out) that carry a service (for reference):"
echo "${deps_with:-none}"

if [ $failures -gt 0 ]; then
  echo "FAILED: installing the '$mode' set opened or enabled something (above)"
  exit 1
fi
echo "OK: installing the '$mode' set opened no socket beyond loopback and enabled no service"
