#!/usr/bin/env bash
# Every bench and command-line tool asked for --help prints its usage and writes nothing, and an empty or
# option-like folder argument is refused, all in an empty folder that is home and every XDG folder.
#
#   check_help.sh BUILD_DIR
set -u
build=${1:?build folder}
world=$(mktemp -d)
trap 'rm -rf "$world"' EXIT
export HOME=$world XDG_CONFIG_HOME=$world XDG_DATA_HOME=$world XDG_CACHE_HOME=$world XDG_RUNTIME_DIR=$world
cd "$world" || exit 1
fail=0
check() { # what, expected exit code, command...
  local what=$1 want=$2
  shift 2
  "$@" > out.txt 2> err.txt
  local rc=$?
  if [ "$rc" -ne "$want" ]; then
    echo "FAIL $what: exit $rc, expected $want"; cat err.txt; fail=1
  fi
  rm -f out.txt err.txt
  if [ -n "$(ls -A)" ]; then
    echo "FAIL $what: wrote $(ls -A | tr '\n' ' ')"; rm -rf -- ./* ./.[!.]* 2>/dev/null; fail=1
  fi
}
for b in bench_arrival bench_callers bench_desk bench_history bench_hostile bench_imap bench_mailroom bench_ring bench_text; do
  check "$b --help" 0 "$build/$b" --help
  "$build/$b" --help | head -n 1 | grep -q '^usage: ' || { echo "FAIL $b --help: no usage line"; fail=1; }
done
check "bench_imap with an empty folder" 2 "$build/bench_imap" ""
check "bench_imap with --bogus" 2 "$build/bench_imap" --bogus
check "bench_imap with a folder that is not there" 2 "$build/bench_imap" "$world/none"
check "bench_hostile with an empty helper" 2 "$build/bench_hostile" ""
check "bench_desk with a count that is none" 2 "$build/bench_desk" "--x"
check "callnote-mailroom create --help" 0 "$build/callnote-mailroom" create --help
check "callnote-mailroom create with an empty folder" 2 "$build/callnote-mailroom" create ""
check "callnote-mailroom create -x" 2 "$build/callnote-mailroom" create -x
check "callnote-launch --help" 0 "$build/callnote-launch" --help
check "tools/mailservers.sh --help" 2 bash "$(dirname "$0")/../../tools/mailservers.sh" --help
[ "$fail" -eq 0 ] && echo "every bench and tool: usage on --help, nothing written, empty folders refused"
exit "$fail"
