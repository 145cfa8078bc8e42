#!/bin/sh
# The real binary in tmux, inside the tests' private namespace: screens are
# read with capture-pane and compared with expected-screen files.
# Usage: tty_test.sh QUOLT SILENT_UDP SCREENS_DIR [--record]
set -u
quolt=$1 silent=$2 screens=$3 record=${4:-}
command -v tmux >/dev/null 2>&1 || { echo "skipped: tmux is not installed" >&2; exit 77; }
sock="quolt-tty-$$"
work=$(mktemp -d)
failures=0
T() { tmux -L "$sock" "$@"; }
cleanup() { T kill-server 2>/dev/null; kill "$silent_pid" 2>/dev/null; rm -rf "$work"; }
silent_pid=
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; T capture-pane -p -t q >&2; failures=$((failures + 1)); }
screen() { T capture-pane -p -t q; }
# Waits up to 5 s for a text on screen (or, with !, for it to go).
wait_for() {
    i=0
    while :; do
        if [ "$1" = "!" ]; then screen | grep -qF -- "$2" || return 0
        else screen | grep -qF -- "$1" && return 0; fi
        i=$((i + 1)); [ $i -gt 500 ] && { fail "waiting for: $*"; return 1; }
        sleep 0.01
    done
}
expect_screen() {
    screen > "$work/$1.txt"
    if [ "$record" = "--record" ]; then cp "$work/$1.txt" "$screens/$1.txt"; return; fi
    diff -u "$screens/$1.txt" "$work/$1.txt" >&2 || fail "screen $1 differs"
}
# A press and a release of the left button at a cell (0-based), in the
# terminal's own mouse encoding.
click() {
    x=$(printf "\\$(printf '%03o' $(($1 + 33)))")
    y=$(printf "\\$(printf '%03o' $(($2 + 33)))")
    T send-keys -t q -l "$(printf '\033[M %s%s' "$x" "$y")"
    sleep 0.05
    T send-keys -t q -l "$(printf '\033[M#%s%s' "$x" "$y")"
}
start() {
    T -f /dev/null new-session -d -x 80 -y 24 -s q "LANG=C.UTF-8 $quolt $*; echo EXIT=\$?; sleep 60"
}

# Started with a name: its entry from the hosts file.
start files
wait_for "files.quolt.test" && expect_screen started-with-name

# A new name typed over the selected query, then Enter: several A records.
T send-keys -t q "many.quolt.test" Enter
wait_for "10.30.0.4" && expect_screen several-addresses

# An alias holding an escape sequence is shown escaped, not obeyed.
T send-keys -t q "evil.quolt.test" Enter
wait_for 'evil\x1B[31mred' && expect_screen escaped-alias

# Cancel on a silent server closes the querying dialog at once.
"$silent" 5399 & silent_pid=$!
T send-keys -t q "hang.slow.test" Enter
wait_for "Querying Name Service..." && expect_screen querying
T send-keys -t q Enter
wait_for ! "Querying Name Service..."
expect_screen cancelled

# Too small a terminal: a notice; large enough again: the dialog.
T resize-window -t q -x 60 -y 20
wait_for "Quolt needs a terminal of at least 71 by 24"
T resize-window -t q -x 80 -y 24
wait_for "Official Name" && expect_screen resized-back

# Esc ends Quolt and gives the terminal back.
T send-keys -t q Escape
wait_for "EXIT=0"
screen | grep -qF "Name or Address" && fail "the dialog stayed on the terminal"
T kill-session -t q

# SIGTERM ends it cleanly too.
start
wait_for "Name or Address"
kill -TERM "$(T list-panes -t q -F '#{pane_pid}' | xargs pgrep -P | head -n 1)"
wait_for "EXIT=0"
screen | grep -qF "Name or Address" && fail "the dialog stayed after SIGTERM"

T kill-session -t q

# Ctrl+Z's signal leaves the screen; SIGCONT brings the dialog back.
start
wait_for "Name or Address"
pid=$(T list-panes -t q -F '#{pane_pid}' | xargs pgrep -P | head -n 1)
kill -TSTP "$pid"
wait_for ! "Name or Address"
kill -CONT "$pid"
wait_for "Name or Address" && expect_screen continued
T send-keys -t q Escape
wait_for "EXIT=0"

T kill-session -t q

# Moving keys in the empty Aliases list change nothing and end nothing.
start
wait_for "Name or Address"
T send-keys -t q M-a Down Up Home End PPage NPage Escape
wait_for "EXIT=0"
T kill-session -t q

# The mouse: Resolve, then Exit, pressed with the left button.
start
wait_for "Name or Address"
T send-keys -t q "many.quolt.test"
# Typed text and a mouse report sent together could reach the program in
# one read; wait until the text has arrived.
wait_for "[many.quolt.test"
click 25 20
wait_for "10.30.0.4"
click 45 20
wait_for "EXIT=0"
T kill-session -t q

# In a locale that is not UTF-8 the frame is drawn in ASCII.
T -f /dev/null new-session -d -x 80 -y 24 -s q "LANG=C LC_ALL=C $quolt; echo EXIT=\$?; sleep 60"
wait_for "Name or Address" && expect_screen ascii
T send-keys -t q Escape
wait_for "EXIT=0"
T kill-session -t q

# No terminal and no display: one sentence and a non-zero status.
if "$quolt" </dev/null >/dev/null 2>"$work/err"; then fail "started without a terminal"; fi
grep -q "not a terminal" "$work/err" || fail "no reason given: $(cat "$work/err")"
[ "$(wc -l < "$work/err")" -eq 1 ] || fail "more than one line on standard error"

if [ "$failures" -ne 0 ]; then echo "$failures failed" >&2; exit 1; fi
echo "terminal tests passed"
