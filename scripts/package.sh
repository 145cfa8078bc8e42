#!/bin/sh
# Builds Quolt's Debian package: package.sh [build-dir]
# Installs what is missing first; prints the package's path at the end.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$root/build-package}
"$root/scripts/install-deps.sh" package
"$root/scripts/build.sh" "$dir" -DQUOLT_TESTS=OFF -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr >&2
(cd "$dir" && cpack -G DEB >&2)
ls "$dir"/quolt_*.deb
