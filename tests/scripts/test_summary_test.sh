#!/bin/sh
# test.sh's verdict read from real ctest output: a small tree with a test
# that passes, one that fails and one that is skipped, beside a build that
# did not build. Usage: test_summary_test.sh TEST_SUMMARY_SH
set -u
summary=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; cat "$work/out" >&2; exit 1; }
mkdir "$work/src"
cat >"$work/src/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(small NONE)
enable_testing()
add_test(NAME small.passes COMMAND true)
add_test(NAME small.fails COMMAND false)
add_test(NAME small.skipped COMMAND sh -c "exit 77")
set_tests_properties(small.skipped PROPERTIES SKIP_RETURN_CODE 77)
CMAKE
cmake -S "$work/src" -B "$work/build" >/dev/null || fail "the small tree did not configure"
(cd "$work/build" && ctest --output-on-failure) >"$work/build/ctest.log" 2>&1
"$summary" small="$work/build" broken="$work/broken" >"$work/out" 2>&1 && fail "status 0 with failures"
grep -qx "small: 1 passed, 1 failed, 1 skipped; failed: small.fails" "$work/out" || fail "the small build's line is wrong"
grep -qx "broken: did not build (its log: $work/broken/build.log)" "$work/out" || fail "the build that did not build is not named"
[ "$(tail -n 1 "$work/out")" = "1 passed, 2 failed" ] || fail "the last line is not the total"
"$summary" small="$work/build" >/dev/null 2>&1 && fail "status 0 with a failed test"
echo ok
