#!/bin/sh
# The command line's options on the real program, one case a run, with no
# screen to open, so an option is answered before any screen is looked for.
# Usage: options_test.sh CASE QUOLT PROJECT_VERSION
set -u
case_name=$1 quolt=$2 version=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL ($case_name): $*" >&2
    echo "--- standard output:" >&2; cat "$work/out" >&2
    echo "--- standard error:" >&2; cat "$work/err" >&2
    exit 1
}
run() {
    env -u DISPLAY -u WAYLAND_DISPLAY "$quolt" "$@" </dev/null >"$work/out" 2>"$work/err"
    status=$?
}
expect_status() { [ "$status" = "$1" ] || fail "exit status $status, not $1"; }
expect_usage_on() { grep -qx 'Usage: quolt \[NAME-OR-ADDRESS\]' "$work/$1" || fail "no usage on $1"; }
expect_nothing_on() { [ -s "$work/$1" ] && fail "something on $1"; return 0; }
# A word refused: one sentence naming it, then the usage, status 2.
expect_refused() {
    word=$1; shift
    run "$@"
    expect_status 2
    expect_nothing_on out
    [ "$(head -n 1 "$work/err")" = "quolt: $word is not an option (a host name never starts with '-')." ] ||
        fail "the first line does not refuse $word"
    [ "$(grep -c '^quolt:' "$work/err")" = 1 ] || fail "more than one sentence"
    expect_usage_on err
}
case $case_name in
help)
    run --help
    expect_status 0
    expect_usage_on out
    grep -q -- '--version' "$work/out" || fail "--help does not list --version"
    expect_nothing_on err ;;
version)
    run --version
    expect_status 0
    [ "$(cat "$work/out")" = "quolt $version" ] || fail "--version does not say quolt $version"
    expect_nothing_on err ;;
unknown-short) expect_refused -x -x ;;
unknown-long) expect_refused --verbose --verbose ;;
lone-dash) expect_refused - - ;;
after-a-name) expect_refused -v files.quolt.test -v ;;
*) echo "no case $case_name" >&2; exit 2 ;;
esac
echo "ok: $case_name"
