#!/bin/sh
# Installs what building and running need, builds Quolt and runs it:
# run.sh [name-or-address]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" run
"$root/scripts/build.sh" "$root/build" -DQUOLT_TESTS=OFF >&2
exec "$root/build/quolt" "$@"
