#!/bin/sh
# A window that differs from its reference is kept in a folder made for that
# run and named in the failure, so that two runs of one case side by side, or
# by two users, each keep their own. Runs the opened case twice at once
# against a reference it cannot match, the second as another user where this
# runs as root and that user can reach the tree.
# Usage: failed_screens_test.sh WAYLAND_CASE CASES_DIR QUOLT SILENT_UDP IN_NAMESPACE
set -u
wayland_case=$1 cases=$2 quolt=$3 silent=$4 in_namespace=$5
command -v convert >/dev/null 2>&1 || { echo "skipped: imagemagick is not installed" >&2; exit 77; }
# World-readable, for the other user.
work=$(mktemp -d /tmp/quolt-failed-screens.XXXXXX)
chmod 755 "$work"
kept=""
trap 'rm -rf "$work" $kept' EXIT
fail() { echo "FAIL: $*" >&2; for f in "$work"/out*; do cat "$f" >&2; done; exit 1; }
mkdir "$work/screens"
convert -size 410x368 xc:red "$work/screens/localhost.png"
chmod -R a+rX "$work/screens"
nobody() { setpriv --reuid=65534 --regid=65534 --clear-groups env HOME=/ TMPDIR=/tmp "$@"; }
as_other() {
    if [ "$(id -u)" = 0 ] && command -v setpriv >/dev/null 2>&1 &&
        nobody sh -c '[ -r "$1" ] && [ -r "$2" ] && [ -x "$3" ] && [ -x "$4" ]' sh "$wayland_case" "$cases/opened.sh" "$quolt" "$in_namespace"; then
        nobody "$@"
    else "$@"
    fi
}
run() { "$wayland_case" "$cases/opened.sh" "$quolt" "$silent" "$work/screens" "$in_namespace"; }
run >"$work/out1" 2>&1 & first=$!
as_other "$wayland_case" "$cases/opened.sh" "$quolt" "$silent" "$work/screens" "$in_namespace" >"$work/out2" 2>&1 & second=$!
wait "$first"; s1=$?
wait "$second"; s2=$?
for s in "$s1" "$s2"; do [ "$s" = 77 ] && { echo "skipped: $(cat "$work/out1" "$work/out2")" >&2; exit 77; }; done
[ "$s1" != 0 ] && [ "$s2" != 0 ] || fail "a case passed against a red reference"
shown() { sed -n 's/.*differs from its reference .* (shown: \(.*\))$/\1/p' "$1"; }
a=$(shown "$work/out1") b=$(shown "$work/out2")
# Only the folders a run made are removed after.
for f in "$a" "$b"; do
    case $f in */quolt-opened.*/localhost.png) kept="$kept $(dirname "$f")" ;;
    *) fail "the screenshot is not kept in a folder made for its run: $f" ;; esac
done
[ -s "$a" ] && [ -s "$b" ] || fail "a named screenshot is not there"
[ "$(dirname "$a")" != "$(dirname "$b")" ] || fail "both runs kept their screenshot in one folder"
echo ok
