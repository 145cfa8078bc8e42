#!/bin/sh
# Installs what is missing, builds Quolt and runs it: run.sh [name-or-address]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$root/build" -DQUOLT_TESTS=OFF >&2
exec "$root/build/quolt" "$@"
