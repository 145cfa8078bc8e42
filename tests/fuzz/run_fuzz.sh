#!/bin/sh
# Runs one fuzz target for a fixed time from its seed corpus, which it only
# reads: what the run discovers goes to a scratch folder, a crashing input
# next to the binary (its name is printed).
# Usage: run_fuzz.sh TARGET SEEDS_DIR SECONDS [libFuzzer options...]
set -eu
target=$1 seeds=$2 seconds=$3
shift 3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
"$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$(dirname "$target")/$(basename "$target")-" "$@" "$scratch" "$seeds"
