#!/bin/sh
# Installs the Debian packages that are missing for one purpose:
#   install-deps.sh run       building and running Quolt
#   install-deps.sh package   that, and building its Debian package
#   install-deps.sh test      all that, and the tests' and benchmarks' tools
# Says what it will install and why before it does; without root or sudo it
# prints the command to run and fails.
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
libfontconfig-dev
libfribidi-dev
libharfbuzz0b
fonts-dejavu-core
"
package_packages="
dpkg-dev
file
"
# x11-utils: xmessage, the X11 benchmarks' anchor, and in Debian 12 also luit
# (the separate luit package would remove it).
test_packages="
libgtest-dev
libbenchmark-dev
dnsmasq-base
iproute2
util-linux
tmux
x11-utils
locales
xvfb
xdotool
x11-apps
imagemagick
librsvg2-bin
openbox
twm
xclip
x11-xserver-utils
fonts-wqy-microhei
dialog
python3
fontconfig
clang
libclang-rt-14-dev
mandoc
desktop-file-utils
appstream
lintian
libxdamage-dev
xtrace
"

case $purpose in
run) wanted=$run_packages why="to build and run Quolt" ;;
package) wanted="$run_packages $package_packages" why="to build Quolt and its Debian package" ;;
test) wanted="$run_packages $package_packages $test_packages" why="to build Quolt and run its tests" ;;
*) echo "usage: $0 run|package|test" >&2; exit 2 ;;
esac

missing=""
for p in $wanted; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
missing=${missing# }
command="apt-get install --no-install-recommends$(printf ' %s' $missing)"

if [ "$(id -u)" = 0 ]; then
    as_root=""
elif command -v sudo >/dev/null 2>&1; then
    as_root="sudo"
else
    echo "Quolt needs these Debian packages $why, and installing them takes root: as root, run" >&2
    echo "    apt-get update && $command" >&2
    exit 1
fi
echo "Installing $why:$(printf ' %s' $missing)${as_root:+ (through sudo, which may ask for your password)}" >&2
$as_root apt-get update -qq
DEBIAN_FRONTEND=noninteractive $as_root apt-get install -y -qq --no-install-recommends $missing
