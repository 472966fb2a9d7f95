# What the package checks share; sourced, never run.

# Exits 77 (skipped) unless every named tool is installed.
need_tools() {
  local tool
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null; then
      echo "SKIP: $tool is not installed (tools/deps.sh test installs it)"
      exit 77
    fi
  done
}

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# Makes the scratch folder $work, removed on exit. CPack's staging install and cmake --install both
# rewrite BUILD/install_manifest.txt: the one of a real `make install` is put back on exit.
start_work() {
  work=$(mktemp -d)
  manifest=$1/install_manifest.txt
  if [ -f "$manifest" ]; then cp -p "$manifest" "$work/manifest.saved"; fi
  trap cleanup EXIT
}
cleanup() {
  if [ -f "$work/manifest.saved" ]; then cp -p "$work/manifest.saved" "$manifest"; else rm -f "$manifest"; fi
  rm -rf "$work"
}
