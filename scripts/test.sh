#!/bin/sh
# Installs what is missing, builds and runs every test: plain with warnings as
# errors, then under AddressSanitizer with UndefinedBehaviorSanitizer, then
# under ThreadSanitizer; the sanitizer builds also check the C++ library's
# preconditions. Last, clang builds the fuzz targets with the same sanitizers
# and runs each from its seeds for QUOLT_FUZZ_SECONDS (10 s), all at once.
# Ends with one summary: each build's counts and failed tests, then the total.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" test
builds=""
run() {
    name=$1; shift
    dir=$root/build-$name
    builds="$builds $name"
    echo "== $name"
    rm -f "$dir/ctest.log"
    "$root/scripts/build.sh" "$dir" -DQUOLT_WERROR=ON "$@" || return 0
    # The status is the summary's to tell; the log is what it reads.
    (cd "$dir" && ctest --output-on-failure -j "$(nproc)") 2>&1 | tee "$dir/ctest.log" || true
}
run plain
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
LSAN_OPTIONS=suppressions=$root/tests/lsan.supp \
    run asan -DQUOLT_SANITIZE=address,undefined -DQUOLT_ASSERTIONS=ON
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:suppressions=$root/tests/tsan.supp \
    run tsan -DQUOLT_SANITIZE=thread -DQUOLT_ASSERTIONS=ON
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    run fuzz -DCMAKE_CXX_COMPILER=clang++ -DQUOLT_TESTS=OFF -DQUOLT_FUZZ=ON \
    -DQUOLT_SANITIZE=address,undefined -DQUOLT_ASSERTIONS=ON
set --
for name in $builds; do set -- "$@" "$name=$root/build-$name"; done
exec "$root/scripts/test-summary.sh" "$@"
