#!/bin/sh
# Builds the benchmarks' tree and prints the benchmark table (bench/table.py),
# inside the tests' namespace: table.sh [ROUNDS]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" test
"$root/scripts/build.sh" "$root/build-bench" -DQUOLT_BENCH=ON -DQUOLT_TESTS=OFF -DCMAKE_BUILD_TYPE=Release
exec "$root/tests/resolver/in_namespace.sh" python3 "$root/bench/table.py" "$root/build-bench" "$@"
