#!/bin/sh
# Installs what building, running and testing Quolt needs, from Debian's packages.
set -eu
packages="build-essential cmake pkg-config libgtest-dev libgmock-dev libbenchmark-dev
  libidn2-dev libncurses-dev libx11-dev libxft-dev libfontconfig-dev fonts-dejavu-core
  dnsmasq-base iproute2 util-linux tmux luit locales xvfb xdotool x11-apps imagemagick openbox xclip fontconfig dialog python3
  clang libclang-rt-14-dev"
missing=""
for p in $packages; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
as_root=""
[ "$(id -u)" = 0 ] || as_root=sudo
$as_root apt-get update -qq
DEBIAN_FRONTEND=noninteractive $as_root apt-get install -y -qq --no-install-recommends $missing
