#!/bin/sh
# The real binary under Xvfb with a small window manager, driven with
# xdotool; windows are compared with reference screenshots made under the
# same Xvfb and fonts, with a small tolerance.
# Usage: x11_test.sh QUOLT SILENT_UDP DIALOG_SIZE SCREENS_DIR [--record]
set -u
quolt=$1 silent=$2 dialog_size=$3 screens=$4 record=${5:-}
for tool in Xvfb openbox xdotool import compare xclip; do
    command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is not installed" >&2; exit 77; }
done
work=$(mktemp -d)
failures=0
# Xvfb picks a free display itself: in the tests' PID namespace every run has
# the same process number, and a killed run can leave its lock behind.
Xvfb -displayfd 3 -screen 0 1024x768x24 -noreset -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
pids=""
cleanup() { for p in $pids; do kill "$p" 2>/dev/null; done; kill "$xvfb" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

i=0; until grep -q '^[0-9]' "$work/display" 2>/dev/null; do i=$((i+1)); [ $i -gt 200 ] && { echo "Xvfb did not start: $(cat "$work/xvfb.log")" >&2; exit 1; }; sleep 0.02; done
export DISPLAY=":$(head -n 1 "$work/display")"
i=0; until xdotool getmouselocation >/dev/null 2>&1; do i=$((i+1)); [ $i -gt 200 ] && { echo "Xvfb did not start" >&2; exit 1; }; sleep 0.02; done
openbox >"$work/openbox.log" 2>&1 & pids="$pids $!"
sleep 0.3

windows() { xdotool search --onlyvisible --name '^Quolt$' 2>/dev/null; }
count() { windows | wc -l; }
wait_count() {
    i=0; while [ "$(count)" -ne "$1" ]; do
        i=$((i + 1)); [ $i -gt 300 ] && { fail "waiting for $1 window(s)"; return 1; }; sleep 0.01
    done
}
focused() { xdotool getwindowfocus; }
# Compares a window with its reference, retrying while it is still being painted.
expect_window() {
    name=$1 wid=$2
    if [ "$record" = "--record" ]; then sleep 0.5; import -window "$wid" "$screens/$name.png"; return; fi
    i=0
    while :; do
        import -window "$wid" "$work/$name.png" 2>/dev/null
        diff=$(compare -metric AE -fuzz 8% "$screens/$name.png" "$work/$name.png" null: 2>&1)
        case $diff in ''|*[!0-9]*) diff=999999;; esac
        [ "$diff" -le 150 ] && return 0
        i=$((i + 1)); [ $i -gt 30 ] && { fail "$name differs from its reference in $diff pixels"; cp "$work/$name.png" "/tmp/quolt-$name.png"; return 1; }
        sleep 0.1
    done
}

"$silent" 5399 & pids="$pids $!"
"$quolt" & quolt_pid=$!
wait_count 1
main=$(windows)

# The window has the size the templates give for the font in use.
expected=$("$dialog_size" 205 173)
actual=$(xdotool getwindowgeometry "$main" | awk '/Geometry/ {print $2}')
[ "$expected" = "$actual" ] || fail "window is $actual, the template gives $expected"
expect_window opened "$main"

# A real lookup from the hosts file.
xdotool type "files"
xdotool key Return
sleep 0.3
expect_window files "$main"

# The CLIPBOARD selection: copy out of the query box, paste into it.
wait_clipboard() {
    i=0; until [ "$(xclip -o -selection clipboard 2>/dev/null)" = "$1" ]; do
        i=$((i + 1)); [ $i -gt 100 ] && { fail "$2"; return 1; }; sleep 0.03
    done
}
xdotool key ctrl+c
wait_clipboard files "copy did not reach the clipboard"
printf "many.quolt.test" | xclip -i -selection clipboard & pids="$pids $!"
wait_clipboard many.quolt.test "xclip did not take the clipboard"
xdotool key ctrl+a ctrl+v ctrl+a ctrl+c
wait_clipboard many.quolt.test "paste from the clipboard did not reach the query box"

# Cancel on a silent server: the querying dialog goes at once.
xdotool key ctrl+a
xdotool type "hang.slow.test"
xdotool key Return
wait_count 2 && expect_window querying "$(focused)"
xdotool key Return
wait_count 1

# A name the zone does not have: the box opens over the querying dialog,
# and both are gone once it is dismissed.
xdotool type "nowhere.quolt.test"
xdotool key Return
wait_count 3 && expect_window host-not-found "$(focused)"
xdotool key Return
wait_count 1

# Esc ends the program.
xdotool key Escape
i=0; while kill -0 "$quolt_pid" 2>/dev/null; do i=$((i+1)); [ $i -gt 300 ] && { fail "Esc did not end Quolt"; break; }; sleep 0.01; done
wait "$quolt_pid" || fail "Quolt ended with status $?"

# Minimised through the window manager and restored; closed by the window
# manager (WM_DELETE_WINDOW), which ends the program as Exit does.
"$quolt" & quolt_pid=$!
wait_count 1
main=$(windows)
xdotool windowminimize "$main"
wait_count 0
xdotool windowactivate "$main" 2>/dev/null || xdotool windowmap "$main"
wait_count 1 && expect_window opened "$main"
xdotool key alt+F4
i=0; while kill -0 "$quolt_pid" 2>/dev/null; do i=$((i+1)); [ $i -gt 300 ] && { fail "Close did not end Quolt"; kill "$quolt_pid"; break; }; sleep 0.01; done
wait "$quolt_pid" || fail "Quolt ended with status $? after Close"

# Losing the display ends Quolt with one sentence.
"$quolt" 2>"$work/lost.err" & quolt_pid=$!
wait_count 1
kill "$xvfb"; wait "$xvfb" 2>/dev/null
i=0; while kill -0 "$quolt_pid" 2>/dev/null; do i=$((i+1)); [ $i -gt 300 ] && { fail "Quolt hung on a lost display"; kill -9 "$quolt_pid"; break; }; sleep 0.01; done
grep -q "connection to the X display was lost" "$work/lost.err" || fail "no sentence for the lost display: $(cat "$work/lost.err")"

if [ "$failures" -ne 0 ]; then echo "$failures failed" >&2; exit 1; fi
echo "X11 tests passed"
