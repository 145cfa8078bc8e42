#!/bin/sh
# Installs the Debian packages that are missing for one purpose:
#   install-deps.sh run       building and running Quolt
#   install-deps.sh package   that, and building its Debian package
#   install-deps.sh test      all that, and the tests' and benchmarks' tools
# Says what it will install and why before it does; where neither root nor
# sudo can install, it prints the command to run as root and fails.
set -eu
purpose=${1:-run}

# One package a line, so that adding one is adding a line.
run_packages="
build-essential
cmake
pkg-config
libidn2-dev
libncurses-dev
libx11-dev
libxft-dev
libfreetype-dev
libfontconfig-dev
libfribidi-dev
libxkbcommon-dev
libwayland-dev
libwayland-bin
wayland-protocols
libharfbuzz0b
libdbus-1-dev
fonts-dejavu-core
"
package_packages="
dpkg-dev
file
"
# fonts-vlgothic: a second CJK font, which the pixel tests must not pick up
# (they name their own fonts).
# sway, wtype, grim, wl-clipboard, jq: the Wayland cases' headless
# compositor, keys, screenshots, selections and reading of its window tree
# (their seat devices build on the driver's libwayland-dev and
# libxkbcommon-dev); weston: the compositor of the cases where Quolt draws
# its own frames, and the demo client the harness is tried on.
# zenity: the Wayland benchmarks' anchor, a GTK dialog.
# x11-utils: xmessage, the X11 benchmarks' anchor, and in Debian 12 also luit
# (the separate luit package would remove it).
test_packages="
libgtest-dev
libbenchmark-dev
dnsmasq-base
iproute2
util-linux
hostname
tmux
x11-utils
locales
xvfb
xdotool
zenity
x11-apps
imagemagick
librsvg2-bin
openbox
twm
xclip
x11-xserver-utils
fonts-wqy-microhei
fonts-vlgothic
dialog
python3
fontconfig
clang
libclang-rt-14-dev
mandoc
bsdextrautils
desktop-file-utils
appstream
lintian
libxdamage-dev
at-spi2-core
dbus-daemon
python3-pyatspi
xtrace
strace
sway
wtype
grim
wl-clipboard
jq
weston
"

# The groups a purpose needs, each with why.
case $purpose in
run) groups="run" ;;
package) groups="run package" ;;
test) groups="run package test" ;;
*) echo "usage: $0 run|package|test" >&2; exit 2 ;;
esac
why() {
    case $1 in
    run) echo "to build and run Quolt" ;;
    package) echo "to build its Debian package" ;;
    test) echo "to run its tests and benchmarks" ;;
    esac
}

missing="" reasons=""
for group in $groups; do
    eval "wanted=\$${group}_packages"
    lacking=""
    for p in $wanted; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || lacking="$lacking $p"
    done
    [ -n "$lacking" ] || continue
    missing="$missing$lacking"
    reasons="$reasons    $(why "$group"):$lacking
"
done
[ -z "$missing" ] && exit 0
command="apt-get install --no-install-recommends$missing"

# Root itself, or sudo where it will serve: without a password, or with one
# asked for on a terminal. Anything else gets the command to run as root.
if [ "$(id -u)" = 0 ]; then
    as_root=""
elif command -v sudo >/dev/null 2>&1 && { sudo -n true 2>/dev/null || { [ -t 0 ] && sudo -v; }; }; then
    as_root="sudo"
else
    echo "Quolt needs these Debian packages:" >&2
    printf '%s' "$reasons" >&2
    echo "Installing them takes root$(command -v sudo >/dev/null 2>&1 && echo ", and sudo cannot serve here"); as root, run" >&2
    echo "    apt-get update && $command" >&2
    exit 1
fi
echo "Installing the Debian packages Quolt needs${as_root:+ (through sudo)}:" >&2
printf '%s' "$reasons" >&2
$as_root apt-get update -qq
DEBIAN_FRONTEND=noninteractive $as_root apt-get install -y -qq --no-install-recommends $missing
