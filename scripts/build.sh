#!/bin/sh
# Builds one tree: build.sh DIR [cmake options...]
# Configure shows only its summary and what goes wrong (both on stderr); the
# build shows how far along it is, and where it fails, its errors and the
# whole log (DIR/build.log).
set -eu
dir=$1; shift
cmake -S "$(dirname "$0")/.." -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo --log-level=NOTICE "$@" >/dev/null
log=$dir/build.log
# The percentage of the build's own lines ("[ 42%] ..."), on one line that a
# terminal rewrites; elsewhere (a CI log) the start and the end only.
progress() {
    if [ -t 2 ]; then
        while IFS= read -r line; do
            case $line in "["*"%]"*) pct=${line#\[}; printf '\rBuilding %s: %s' "$dir" "${pct%%\]*}" >&2 ;; esac
        done
        printf '\r\033[K' >&2
    else
        echo "Building $dir..." >&2
        cat >/dev/null
    fi
}
{ status=0; cmake --build "$dir" -j "$(nproc)" 2>&1 || status=$?; echo "$status" >"$dir/build.status"; } |
    tee "$log" | progress
status=$(cat "$dir/build.status")
if [ "$status" != 0 ]; then
    echo "Building $dir failed:" >&2
    grep -E -i -m 40 'error|undefined reference' "$log" >&2 || tail -n 20 "$log" >&2
    echo "The whole build log: $log" >&2
    exit "$status"
fi
echo "Built $dir." >&2
