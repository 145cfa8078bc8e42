#!/bin/sh
# A window that differs from its reference is kept in a folder made for that
# run and named in the failure, so that two runs of one case side by side, or
# by two users, each keep their own. Runs the opened case twice at once
# against a reference it cannot match, the second as another user where this
# runs as root and that user can reach the tree. The X11 and Wayland
# harnesses are each run so.
# Usage: failed_screens_test.sh REFERENCE COMMAND...; the word SCREENS in
# COMMAND is the folder of the red reference REFERENCE.png.
set -u
reference=$1; shift
command -v convert >/dev/null 2>&1 || { echo "skipped: imagemagick is not installed" >&2; exit 77; }
# World-readable, for the other user; the namespace's /tmp is the machine's.
work=$(mktemp -d /tmp/quolt-failed-screens.XXXXXX)
chmod 755 "$work"
kept=""
trap 'rm -rf "$work" $kept' EXIT
fail() { echo "FAIL: $*" >&2; for f in "$work"/out*; do cat "$f" >&2; done; exit 1; }
mkdir "$work/screens"
convert -size 410x368 xc:red "$work/screens/$reference.png"
chmod -R a+rX "$work/screens"
# The command's words, SCREENS made the folder.
for word in "$@"; do
    [ "$word" = SCREENS ] && word=$work/screens
    set -- "$@" "$word"
    shift
done
# As nobody where that user may reach the scripts and the build (not from a
# clone in /root); else both runs are this user's, still side by side.
nobody() { setpriv --reuid=65534 --regid=65534 --clear-groups env HOME=/ TMPDIR=/tmp "$@"; }
# Whether nobody may read each of the command's files, as they exist for us:
# a file out of nobody's reach does not exist for nobody either.
reachable() {
    for f in "$@"; do
        [ -e "$f" ] || continue
        nobody test -r "$f" || return 1
    done
}
as_other() {
    if [ "$(id -u)" = 0 ] && command -v setpriv >/dev/null 2>&1 && reachable "$@"; then
        nobody "$@"
    else "$@"
    fi
}
"$@" >"$work/out1" 2>&1 & first=$!
as_other "$@" >"$work/out2" 2>&1 & second=$!
wait "$first"; s1=$?
wait "$second"; s2=$?
for s in "$s1" "$s2"; do [ "$s" = 77 ] && { echo "skipped: $(cat "$work/out1" "$work/out2")" >&2; exit 77; }; done
[ "$s1" != 0 ] && [ "$s2" != 0 ] || fail "a case passed against a red reference"
shown() { sed -n 's/.*differs from its reference .* (shown: \(.*\))$/\1/p' "$1"; }
a=$(shown "$work/out1") b=$(shown "$work/out2")
# Only the folders a run made are removed after.
for f in "$a" "$b"; do
    case $f in */quolt-opened.*/"$reference".png) kept="$kept $(dirname "$f")" ;;
    *) fail "the screenshot is not kept in a folder made for its run: $f" ;; esac
done
[ -s "$a" ] && [ -s "$b" ] || fail "a named screenshot is not there"
[ "$(dirname "$a")" != "$(dirname "$b")" ] || fail "both runs kept their screenshot in one folder"
echo ok
