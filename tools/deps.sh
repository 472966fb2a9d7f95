#!/usr/bin/env bash
# Installs the Debian packages Callnote needs to build, run and test.
# Only what is missing is installed; with nothing missing it does nothing.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config make git python3
  qt6-base-dev qt6-base-dev-tools qt6-serialport-dev libqt6sql6-sqlite qt6-qpa-plugins
  libgmime-3.0-dev libglib2.0-dev
  libsqlite3-dev sqlite3
  libcups2-dev
  cups cups-client cups-filters
  libcurl4-openssl-dev
  libgtest-dev libgmock-dev
  clang libclang-rt-14-dev
  fonts-dejavu-core fontconfig
  xvfb xauth x11-utils dbus-daemon
  xdotool
  openbox
  poppler-utils
  desktop-file-utils appstream librsvg2-bin
  dpkg-dev file
  qtkeychain-qt6-dev
  openssl
  dovecot-imapd
  dovecot-lmtpd
  postfix
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
# sudo resets the environment, so the frontend goes on its command line: without it Postfix's
# configuration questions would stop the install.
as_root=(env DEBIAN_FRONTEND=noninteractive)
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || {
    echo "deps: installing needs root; run 'make deps' as root or install sudo" >&2
    exit 1
  }
  as_root=(sudo "${as_root[@]}")
fi
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
