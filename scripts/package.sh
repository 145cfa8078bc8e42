#!/bin/sh
# Builds Quolt's Debian packages, quolt and quolt-x11: package.sh [build-dir]
# Installs what is missing first; prints the packages' paths at the end.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$root/build-package}
"$root/scripts/install-deps.sh" package
# Debian's build flags, hardening included (the build adds its own too);
# CMake reads no CPPFLAGS, so they go with the compiler's.
eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
# The tree's paths left out of the debug data, whose build id the binaries
# keep: two builds of one commit in any folders give the same packages.
CXXFLAGS="$CPPFLAGS $CXXFLAGS -ffile-prefix-map=$root=. -ffile-prefix-map=$(mkdir -p "$dir" && cd "$dir" && pwd)=build"
export CXXFLAGS LDFLAGS
"$root/scripts/build.sh" "$dir" -DQUOLT_TESTS=OFF -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr >&2
(cd "$dir" && cpack -G DEB >&2)
ls "$dir"/quolt_*.deb "$dir"/quolt-x11_*.deb 2>/dev/null
