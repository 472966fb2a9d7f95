# The start every end-to-end script shares, sourced once `build` and `source_dir` are set: the X session
# helpers (tools/xsession.sh), a scratch folder $work, the list $pids of processes to end, fail(), and a
# cleanup on every way out that ends the processes and the session and removes $work (kept when
# KEEP_E2E is set). A script may define e2e_on_failure (run on a failure while the display is still
# there) and e2e_after (run once the session has stopped); both get the exit status.
# shellcheck shell=bash

export SCREENGRAB=$build/screengrab
# shellcheck source=tools/xsession.sh
source "$source_dir/tools/xsession.sh"

work=$(mktemp -d)
pids=()

e2e_cleanup() {
  local rc=$?
  if [ "$rc" -ne 0 ] && declare -F e2e_on_failure >/dev/null; then
    e2e_on_failure "$rc"
  fi
  end_processes ${pids[@]+"${pids[@]}"}
  xsession_stop
  if declare -F e2e_after >/dev/null; then
    e2e_after "$rc"
  fi
  if [ -n "${KEEP_E2E:-}" ]; then echo "kept $work"; else rm -rf "$work"; fi
  exit "$rc"
}
trap e2e_cleanup EXIT
trap 'exit 130' INT TERM

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
