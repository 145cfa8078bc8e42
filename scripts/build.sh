#!/bin/sh
# Builds one tree: build.sh DIR [cmake options...]
# Configure shows only its summary and what goes wrong (both on stderr).
set -eu
dir=$1; shift
cmake -S "$(dirname "$0")/.." -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo --log-level=NOTICE "$@" >/dev/null
cmake --build "$dir" -j "$(nproc)"
