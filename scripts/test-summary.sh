#!/bin/sh
# The verdict of test.sh: test-summary.sh NAME=BUILD_DIR...
# For each build, from its ctest.log, how many tests passed, failed and were
# skipped, and the failed tests' names; a build that did not build, or whose
# tests did not finish, counts as one failure. The last line is the total,
# and the status is 1 when anything failed.
set -u
passed=0 failed=0
echo "== Summary"
for build in "$@"; do
    name=${build%%=*} dir=${build#*=}
    log=$dir/ctest.log
    if [ ! -s "$log" ]; then
        echo "$name: did not build (its log: $dir/build.log)"
        failed=$((failed + 1)); continue
    fi
    # "100% tests passed, 0 tests failed out of 183"
    counts=$(sed -n 's/^[0-9]*% tests passed, \([0-9]*\) tests\{0,1\} failed out of \([0-9]*\)$/\1 \2/p' "$log" | tail -n 1)
    if [ -z "$counts" ]; then
        echo "$name: the tests did not finish (their log: $log)"
        failed=$((failed + 1)); continue
    fi
    set -- $counts
    f=$1 total=$2
    # The lists that follow the counts: "<tab> 12 - x11.dense (Failed)".
    section() { sed -n "/^The following tests $1:/,/^[^[:space:]]/s/^[[:space:]]*[0-9]* - \([^ ]*\) (\(.*\))$/\1 \2/p" "$log"; }
    skipped=$(section "did not run" | grep -c " Skipped$" || true)
    names=$(section FAILED | sed 's/ .*//' | tr '\n' ' ')
    echo "$name: $((total - f - skipped)) passed, $f failed, $skipped skipped${names:+; failed: ${names% }}"
    passed=$((passed + total - f - skipped)) failed=$((failed + f))
done
echo "$passed passed, $failed failed"
[ "$failed" = 0 ]
