#!/usr/bin/env bash
# Installs the Debian packages Callnote needs. Only what is missing is installed; with nothing
# missing it does nothing.
#
#   tools/deps.sh run       building and running Callnote (make run, make build, make install)
#   tools/deps.sh package   that, and what building the Debian package needs (make package,
#                           dpkg-buildpackage)
#   tools/deps.sh test      that, and the test suite's tools and servers (make test, .ci/run)
#
# No set installs a network service that starts: the test servers (Dovecot, Postfix, the CUPS
# scheduler) are installed with the package manager told not to start anything, every service a
# package installed here brought is disabled at boot afterwards, and the suite runs its own copies on
# loopback in a temporary folder (tools/mailservers.sh). An installed mail transport (exim4,
# nullmailer, msmtp-mta, ...) is never replaced: where Postfix would remove it, Postfix is left out and
# the test servers answer SMTP with a small server of their own.
set -euo pipefail

#   tools/deps.sh MODE --list   prints the packages of that set, one a line, and installs nothing
mode=${1:-run}
list=${2:-}

run_packages=(
  cmake ninja-build g++ pkg-config make
  qt6-base-dev qt6-base-dev-tools qt6-serialport-dev libqt6sql6-sqlite qt6-qpa-plugins
  qt6-charts-dev libqt6opengl6-dev
  libgmime-3.0-dev libglib2.0-dev
  libsqlite3-dev
  libcups2-dev
  libcurl4-openssl-dev
  # the SMTP certificate check holds libcurl's OpenSSL context to the one host-name rule
  libssl-dev
  libgtest-dev libgmock-dev
  qtkeychain-qt6-dev
  libldap-dev
  fonts-dejavu-core fontconfig
  xdg-utils
  # lrelease, which the build runs on translations/*.ts, and lupdate for tools/update-translations.sh
  qt6-l10n-tools
  # Qt's own texts (standard dialogs and buttons) in the languages the program speaks
  qt6-translations-l10n
)
package_packages=(
  dpkg-dev file
  # dpkg-buildpackage: debhelper runs debian/rules; the build's own checks validate what it installs.
  debhelper
  appstream desktop-file-utils
)
test_packages=(
  git python3 sqlite3 openssl
  clang libclang-rt-14-dev
  # the suite's formatting check (clang-format) and make tidy (clang-tidy)
  clang-format-14 clang-tidy-14
  fonts-noto-core at-spi2-core python3-pyatspi qt6ct
  # GNOME's own desktop font, for the fit check with the desktop fonts
  fonts-cantarell
  xvfb xauth x11-utils dbus-daemon
  xdotool
  # Qt's platform interface headers: a test feeds keys and clicks as a display queues them
  qt6-base-private-dev
  openbox
  poppler-utils
  desktop-file-utils appstream librsvg2-bin lintian
  cups cups-client cups-filters
  dovecot-imapd dovecot-lmtpd
  slapd ldap-utils
  gnome-keyring libsecret-1-0
  dunst wmdocker
)

case "$mode" in
  run) packages=("${run_packages[@]}") ;;
  package) packages=("${run_packages[@]}" "${package_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${package_packages[@]}" "${test_packages[@]}" postfix) ;;
  *) echo "usage: $0 [run|package|test]" >&2; exit 2 ;;
esac

if [ "$list" = --list ]; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi

installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}

missing=()
for p in "${packages[@]}"; do
  installed "$p" || missing+=("$p")
done
# The other test servers (Exim, Cyrus IMAP, Courier IMAP) conflict with Dovecot and Postfix as packages: they are downloaded and
# unpacked into a folder of their own, never installed (tools/mailservers-more.sh).
if [ "$mode" = test ]; then
  bash "$(dirname "$0")/mailservers-more.sh" fetch ||
    echo "deps: the other test servers could not be unpacked; their tests skip" >&2
fi

[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || {
    echo "deps: installing needs root; run 'make deps' as root or install sudo" >&2
    exit 1
  }
  as_root=(sudo)
fi

# Other package managers on this machine (another terminal, unattended upgrades) hold the dpkg
# lock for a while: wait for it rather than fail.
apt_get() {
  local i
  for i in $(seq 1 60); do
    if "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=60 "$@"; then
      return 0
    fi
    "${as_root[@]}" fuser /var/lib/dpkg/lock-frontend /var/lib/dpkg/lock >/dev/null 2>&1 || return 1
    sleep 5
  done
  return 1
}

apt_get update -qq

# Postfix conflicts with every other mail transport: where installing it would remove one, leave it out.
for i in "${!missing[@]}"; do
  [ "${missing[$i]}" = postfix ] || continue
  removes=$(apt-get install -s --no-install-recommends postfix 2>/dev/null | sed -n 's/^Remv \([^ ]*\).*/\1/p' | tr '\n' ' ')
  if [ -n "$removes" ]; then
    echo "deps: not installing Postfix, it would remove ${removes% }: the test servers answer SMTP with a server of their own"
    unset 'missing[i]'
  fi
done
missing=("${missing[@]}")
[ ${#missing[@]} -eq 0 ] && exit 0

# What is enabled and installed before, so that afterwards only what this install added is switched off.
enabled_units() {
  find /etc/systemd/system -path '*.wants/*' -printf '%f\n' 2>/dev/null | sort -u
}
before_units=$(enabled_units)
before_packages=$(dpkg-query -W -f='${Package}\n' 2>/dev/null | sort)

# The package manager starts no service while this runs: invoke-rc.d and deb-systemd-invoke ask
# policy-rc.d, and 101 means "not allowed". A policy of the machine's own is left as it is.
policy=/usr/sbin/policy-rc.d
own_policy=no
if [ ! -e "$policy" ]; then
  printf '#!/bin/sh\n# Written by Callnote'"'"'s tools/deps.sh while it installs; removed when it ends.\nexit 101\n' |
    "${as_root[@]}" tee "$policy" >/dev/null
  "${as_root[@]}" chmod 0755 "$policy"
  own_policy=yes
fi
remove_policy() {
  if [ "$own_policy" = yes ]; then "${as_root[@]}" rm -f "$policy"; fi
}
trap remove_policy EXIT

# Should Postfix's own service ever be started by hand, it listens on this computer only.
for p in "${missing[@]}"; do
  if [ "$p" = postfix ]; then
    printf 'postfix postfix/main_mailer_type select Local only\n' | "${as_root[@]}" debconf-set-selections
  fi
done

echo "Installing: ${missing[*]}"
apt_get install -y -qq --no-install-recommends "${missing[@]}"
remove_policy
trap - EXIT

# Every service a package installed just now brought is switched off at boot (and stopped, should
# anything have started it); services that were enabled before are left alone.
new_packages=$(comm -13 <(echo "$before_packages") <(dpkg-query -W -f='${Package}\n' 2>/dev/null | sort))
new_units=$(comm -13 <(echo "$before_units") <(enabled_units))
systemd_running=no
[ -d /run/systemd/system ] && systemd_running=yes
for pkg in $new_packages; do
  for file in $(dpkg-query -L "$pkg" 2>/dev/null | grep -E '^(/usr)?/lib/systemd/system/[^/]+\.(service|socket|path|timer)$'); do
    unit=$(basename "$file")
    grep -qxF "$unit" <<<"$new_units" || continue
    echo "deps: $unit (from $pkg) is not started at boot"
    if [ "$systemd_running" = yes ]; then
      "${as_root[@]}" systemctl stop "$unit" 2>/dev/null || true
    fi
    # systemctl disables offline too (in a container or chroot), but may be missing there; the links
    # are what boot follows, so any left go by hand. Package upgrades keep a unit off once its links are
    # gone (their scripts re-enable only what was enabled).
    if command -v systemctl >/dev/null; then
      "${as_root[@]}" systemctl disable --quiet "$unit" 2>/dev/null || true
    fi
    "${as_root[@]}" find /etc/systemd/system \( -path '*.wants/*' -o -path '*.requires/*' \) -name "$unit" -type l -delete
  done
  # Machines started without systemd boot from /etc/rc?.d.
  for script in $(dpkg-query -L "$pkg" 2>/dev/null | grep -E '^/etc/init\.d/[^/]+$'); do
    name=$(basename "$script")
    if ls /etc/rc[2-5].d/S[0-9][0-9]"$name" >/dev/null 2>&1; then
      echo "deps: /etc/init.d/$name (from $pkg) is not started at boot"
      if [ "$systemd_running" = no ]; then
        "${as_root[@]}" "$script" stop >/dev/null 2>&1 || true
      fi
      "${as_root[@]}" update-rc.d "$name" disable >/dev/null 2>&1 || true
    fi
  done
done
