#!/usr/bin/env bash
# tools/check-quiet-setup.sh must not pass when it cannot see the listening sockets: with no ss and
# no way to install iproute2, and with an ss that cannot list them, it says it could not check and
# exits 2 before it installs anything. The programs of this machine are offered on a PATH of links
# without ss; apt-get and sudo there fail at once, so that nothing is installed.
#
#   check_quiet_setup_blind.sh SOURCE_DIR
set -uo pipefail
source_dir=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

mkdir "$work/bin"
for dir in /usr/local/bin /usr/bin /usr/sbin; do
  for program in "$dir"/*; do
    name=${program##*/}
    case "$name" in ss | apt-get | sudo) continue ;; esac
    [ -e "$work/bin/$name" ] || ln -s "$program" "$work/bin/$name"
  done
done
printf '#!/bin/sh\necho "E: no package manager in this test" >&2\nexit 100\n' >"$work/bin/apt-get"
printf '#!/bin/sh\necho "sudo: not in this test" >&2\nexit 1\n' >"$work/bin/sudo"
chmod +x "$work/bin/apt-get" "$work/bin/sudo"

# Each case: what stands in for ss ("none", or a script), then what the check must say.
check_case() {
  local label=$1 ss_script=$2 out status
  rm -f "$work/bin/ss"
  if [ "$ss_script" != none ]; then
    printf '#!/bin/sh\n%s\n' "$ss_script" >"$work/bin/ss"
    chmod +x "$work/bin/ss"
  fi
  out=$(PATH=$work/bin timeout 60 bash "$source_dir/tools/check-quiet-setup.sh" run 2>&1)
  status=$?
  echo "== $label: exit $status"
  echo "$out"
  [ $status -eq 2 ] || fail "$label: the check ended with $status, not 2"
  grep -q 'could not check' <<<"$out" || fail "$label: the check does not say that it could not check"
  if grep -q '^OK' <<<"$out"; then fail "$label: the check says OK"; fi
  if grep -q '== tools/deps.sh' <<<"$out"; then fail "$label: the check went on to install the set"; fi
}
check_case "no ss, iproute2 cannot be installed" none
check_case "ss cannot list the sockets" 'echo "Cannot open netlink socket: Operation not permitted" >&2; exit 1'

[ $failures -eq 0 ] || exit 1
echo "The set-up check fails when it cannot look."
