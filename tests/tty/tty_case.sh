#!/bin/sh
# One terminal case: the real binary in a tmux server of its own, inside the
# tests' private namespace; screens are read with capture-pane and compared
# with expected-screen files. The first failure ends the case with its reason,
# the screen as it was and, for a screen that differed, the diff.
# Usage: tty_case.sh CASE QUOLT SILENT_UDP SCREENS_DIR [--record]
# A case is cases/CASE.sh, a script run with the helpers below.
set -u
here=$(cd "$(dirname "$0")" && pwd)
case_name=$1 quolt=$2 silent=$3 screens=$4 record=${5:-}
command -v tmux >/dev/null 2>&1 || { echo "skipped: tmux is not installed" >&2; exit 77; }
# A compositor named by the caller's session would be chosen before the
# terminal.
unset WAYLAND_DISPLAY
work=$(mktemp -d)
# A server and socket directory per case, so parallel cases never meet.
export TMUX_TMPDIR="$work"
sock="quolt-tty-$case_name-$$"
tmux_started=
silent_pid=
T() { tmux -L "$sock" "$@"; }
cleanup() {
    [ -n "$tmux_started" ] && T kill-server 2>/dev/null
    [ -n "$silent_pid" ] && kill "$silent_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

screen() { T capture-pane -p -t q; }
# A server of its own for the next row of a case that starts Quolt several
# times, the last one ended: a server being killed may still answer, and
# then refuse, a new session on its socket.
next_server() {
    [ -n "$tmux_started" ] && T kill-server 2>/dev/null
    tmux_started=
    rows=$((${rows:-0} + 1))
    sock="quolt-tty-$case_name-$$-$rows"
}
fail() {
    echo "FAIL ($case_name): $*" >&2
    if [ -n "$tmux_started" ]; then echo "--- the screen:" >&2; screen >&2; fi
    exit 1
}
# Starts Quolt with the given arguments in an 80 by 24 terminal; the pane
# stays after it ends, showing its status as EXIT=n.
start() { start_with "LANG=C.UTF-8" "$@"; }
# The same with the environment given first ("LANG=C LC_ALL=C").
start_with() {
    env=$1; shift
    T -f /dev/null new-session -d -x 80 -y 24 -s q "$env $quolt $*; echo EXIT=\$?; sleep 60" ||
        fail "tmux did not start"
    tmux_started=1
}
# Runs the script $work/run.sh, which the case has written, in place of a
# plain start: for a run that needs its own environment or namespace.
start_script() {
    chmod +x "$work/run.sh"
    T -f /dev/null new-session -d -x 80 -y 24 -s q "$work/run.sh; echo EXIT=\$?; sleep 60" || fail "tmux did not start"
    tmux_started=1
}
# Starts Quolt in a locale whose character set is not UTF-8 (ISO8859-1 or
# US-ASCII), behind luit: it turns that set, and the terminal's line-drawing
# set, into the UTF-8 tmux holds, as a terminal in that locale would show
# them. The Latin-1 locale is made for the case, in its own folder.
start_in_charset() {
    charset=$1; shift
    command -v luit >/dev/null 2>&1 || { echo "skipped: luit is not installed" >&2; exit 77; }
    case $charset in
    ISO8859-1)
        mkdir -p "$work/locale"
        localedef -i en_US -f ISO-8859-1 "$work/locale/en_US.ISO-8859-1" 2>"$work/localedef.err" ||
            [ -d "$work/locale/en_US.ISO-8859-1" ] || { echo "skipped: no Latin-1 locale: $(cat "$work/localedef.err")" >&2; exit 77; }
        env="LOCPATH=$work/locale LANG=en_US.ISO-8859-1 LC_ALL=en_US.ISO-8859-1" ;;
    US-ASCII) env="LANG=C LC_ALL=C" ;;
    *) fail "no such character set: $charset" ;;
    esac
    T -f /dev/null new-session -d -x 80 -y 24 -s q "$env luit -encoding $charset -- $quolt $*; echo EXIT=\$?; sleep 60" ||
        fail "tmux did not start"
    tmux_started=1
}
# How many lines of the screen carry a colour.
colours() { T capture-pane -p -e -t q | grep -c "$(printf '\033')\[[0-9;]*[34][0-7]m"; }
# The attributes a text is drawn with, as the numbers of the SGR codes just
# before it on screen (one a line, "none" when it follows no code).
attrs_of() {
    codes=$(T capture-pane -p -e -t q | grep -o "\($(printf '\033')\[[0-9;]*m\)*$1" | head -n 1 |
        sed "s/$1\$//; s/$(printf '\033')\[//g; s/m/\n/g" | tr ';' '\n' | grep -v '^$')
    echo "${codes:-none}"
}
# Whether a text on screen is drawn reversed (a selection) or underlined (a
# mark): "reversed", "underlined" or "plain".
shown_as() {
    a=$(attrs_of "$1")
    if echo "$a" | grep -qx 7; then echo reversed
    elif echo "$a" | grep -qx 4; then echo underlined
    else echo plain; fi
}
# The column of the terminal's cursor.
cursor_x() { T display-message -p -t q '#{cursor_x}'; }
# Starts Quolt in a pane that, once it has ended, says whether the
# terminal's modes are still those it was given, then shows what reaches
# the terminal as cat -v writes it.
start_checked() {
    T -f /dev/null new-session -d -x 80 -y 24 -s q "modes=\$(stty -g); LANG=C.UTF-8 $quolt $*; echo EXIT=\$?; \
[ \"\$(stty -g)\" = \"\$modes\" ] && echo MODES=kept || echo MODES=changed; cat -v; sleep 60" ||
        fail "tmux did not start"
    tmux_started=1
}
# Starts Quolt as start_checked does, under a watcher that writes how it
# ended to $work/status: its exit status, or "killed by N" when a signal's
# default action ended it. watched_pid is Quolt's once the dialog shows.
start_watched() {
    cat > "$work/watch.py" <<'END'
import subprocess, sys
r = subprocess.run(sys.argv[2:]).returncode
open(sys.argv[1], "w").write(str(r) if r >= 0 else "killed by %d" % -r)
sys.exit(r if r >= 0 else 128 - r)
END
    rm -f "$work/status"
    T -f /dev/null new-session -d -x 80 -y 24 -s q "modes=\$(stty -g); LANG=C.UTF-8 python3 $work/watch.py $work/status $quolt $*; \
echo EXIT=\$?; [ \"\$(stty -g)\" = \"\$modes\" ] && echo MODES=kept || echo MODES=changed; cat -v; sleep 60" ||
        fail "tmux did not start"
    tmux_started=1
    wait_for "Name or Address"
    watched_pid=$(pgrep -P "$(program_pid)" | head -n 1)
    [ -n "$watched_pid" ] || fail "no Quolt under the watcher"
}
# After a watched run: it ended with this status through its clean exit.
expect_watched_status() {
    i=0
    until [ -s "$work/status" ]; do
        i=$((i + 1)); [ $i -gt 500 ] && fail "$1 did not end Quolt"
        sleep 0.01
    done
    [ "$(cat "$work/status")" = "$2" ] || fail "Quolt ended with $(cat "$work/status") after $1, not $2"
    expect_terminal_restored
}
# Sends a signal to one thread of a process (tgkill), not to the process.
signal_thread() {
    python3 -c 'import ctypes, signal, sys
libc = ctypes.CDLL(None, use_errno=True)
sys.exit(libc.tgkill(int(sys.argv[1]), int(sys.argv[2]), int(getattr(signal, "SIG" + sys.argv[3]))) != 0)' "$@"
}
# After Quolt has ended in a pane of start_checked: the modes as given, the
# main screen back, the cursor shown, no keypad, mouse or paste mode left.
expect_terminal_restored() {
    wait_for "MODES="
    refute_on_screen "MODES=changed" "the terminal's modes were not put back"
    flags=$(T display-message -p -t q \
        'alternate=#{alternate_on} cursor=#{cursor_flag} keypad=#{keypad_flag}#{keypad_cursor_flag} mouse=#{mouse_any_flag}#{mouse_standard_flag}#{mouse_sgr_flag}')
    [ "$flags" = "alternate=0 cursor=1 keypad=00 mouse=000" ] || fail "the terminal was left with $flags"
    T set-buffer -b probe "pasted-probe"
    T paste-buffer -p -b probe -t q
    wait_for "pasted-probe"
    refute_on_screen "[200~" "bracketed paste was left on"
}
# A signal ends Quolt through its clean exit, with 128 + the signal's number.
expect_ended_by() {
    start_checked
    wait_for "Name or Address"
    kill -s "$1" "$(program_pid)"
    wait_for "EXIT=$2"
    expect_terminal_restored
}
# Standard error, sent to $work/err, holds one sentence of Quolt's: this one.
expect_one_sentence() {
    grep -qF -- "$1" "$work/err" || fail "not said: $1; standard error: $(cat "$work/err")"
    [ "$(grep -c '^quolt:' "$work/err")" -eq 1 ] || fail "more than one sentence: $(cat "$work/err")"
}
# Started where a display is named but gives no window: one sentence on why,
# then the dialog in the terminal.
expect_terminal_instead_of_window() {
    start_with "DISPLAY=:999 LANG=C.UTF-8" "2>$work/err"
    wait_for "Name or Address"
    expect_one_sentence "quolt: no window, since $1; going on in the terminal."
    T send-keys -t q Escape
    wait_for "EXIT=0"
}
# The process id of Quolt itself, the pane shell's child.
program_pid() { T list-panes -t q -F '#{pane_pid}' | xargs pgrep -P | head -n 1; }
# Waits up to 5 s for a text on screen (or, with !, for it to go).
wait_for() {
    i=0
    while :; do
        if [ "$1" = "!" ]; then screen | grep -qF -- "$2" || return 0
        else screen | grep -qF -- "$1" && return 0; fi
        i=$((i + 1)); [ $i -gt 500 ] && fail "waiting for: $*"
        sleep 0.01
    done
}
# Fails when a text is on screen.
refute_on_screen() { screen | grep -qF -- "$1" && fail "$2"; return 0; }
expect_screen() {
    screen > "$work/$1.txt"
    if [ "$record" = "--record" ]; then cp "$work/$1.txt" "$screens/$1.txt"; return; fi
    if ! diff -u "$screens/$1.txt" "$work/$1.txt" > "$work/$1.diff"; then
        echo "--- screen $1: expected, then what was shown" >&2
        cat "$work/$1.diff" >&2
        fail "screen $1 differs"
    fi
}
# The cell (0-based column and row) where a text first shows on screen.
cell_of() {
    screen | python3 -c 'import sys
t = sys.argv[1]
for y, line in enumerate(sys.stdin.buffer.read().decode("utf-8").splitlines()):
    if t in line:
        print(line.index(t), y)
        break' "$1"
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
# Sends the key string that a terminal's own terminfo entry lists for a
# capability (khome, kHOM, kIC5...), as that terminal sends it.
send_listed() {
    hex=$(tput -T "$1" "$2" 2>/dev/null | od -An -tx1)
    [ -n "$hex" ] || fail "the $1 entry lists no $2"
    T send-keys -t q -H $hex
}
# Quolt run with TERM set to a terminal's entry takes the keys the entry
# lists: Home, Delete, End and Shift+Tab in every entry; where it lists
# modified keys, Shift+Left, Ctrl+Insert, Shift+Insert, Ctrl+Left and
# Shift+Home too. Each key's effect shows in the query box.
expect_listed_keys() {
    term=$1
    infocmp "$term" >/dev/null 2>&1 || fail "no terminfo entry for $term"
    start_with "TERM=$term LANG=C.UTF-8"
    wait_for "Name or Address"
    T send-keys -t q "abcd"
    wait_for "[abcd "
    send_listed "$term" khome
    send_listed "$term" kdch1
    wait_for "[bcd "
    # Tab leaves the box, Shift+Tab comes back and selects all, z replaces it.
    send_listed "$term" kend
    T send-keys -t q Tab
    send_listed "$term" kcbt
    T send-keys -t q "z"
    wait_for "[z "
    T send-keys -t q "abc"
    wait_for "[zabc "
    tput -T "$term" kHOM >/dev/null 2>&1 || return 0
    # "bc" selected, copied, pasted after the end.
    send_listed "$term" kLFT
    send_listed "$term" kLFT
    send_listed "$term" kIC5
    send_listed "$term" kend
    send_listed "$term" kIC
    wait_for "[zabcbc "
    send_listed "$term" kLFT5
    T send-keys -t q "y"
    wait_for "[zabcbyc "
    send_listed "$term" kHOM
    T send-keys -t q "x"
    wait_for "[xc "
    T send-keys -t q Escape
    wait_for "EXIT=0"
}
# Where the top-left corner of the window whose frame shows the system-menu
# box is: "column row", 0-based.
frame_origin() {
    found=$(screen | grep -n -m 1 -F -- '[-]') || { echo "none"; return; }
    row=$((${found%%:*} - 1))
    prefix=${found#*:}
    prefix=${prefix%%\[-\]*}
    echo "$(($(printf '%s' "$prefix" | LC_ALL=C.UTF-8 wc -m) - 1)) $row"
}
# Waits up to 5 s for the frame's corner to be at a column and row.
wait_for_origin() {
    i=0
    while [ "$(frame_origin)" != "$1 $2" ]; do
        i=$((i + 1)); [ $i -gt 500 ] && fail "the frame is at $(frame_origin), not at $1 $2"
        sleep 0.01
    done
}
# The look of the n-th character (from 1) of a text on screen: its colours
# and attributes as the terminal holds them ("fg=8 bg=7 bold"...).
look_of() {
    T capture-pane -p -e -t q | python3 "$here/cell_styles.py" "$1" | sed -n "$2p" | cut -f 2
}
# Quolt run with TERM set to an entry, its system menu open: the greyed items
# (Restore, Size, Maximize) look unlike the enabled ones (Move, Minimize,
# Close), and each enabled item's mnemonic letter unlike the rest of it.
open_menu_on() {
    start_with "TERM=$1 $2 LANG=C.UTF-8"
    wait_for "Name or Address"
    T send-keys -t q M-Space
    wait_for "Close  Alt+F4"
    grey_looks="$(look_of Restore 2) | $(look_of Size 2) | $(look_of Maximize 2)"
    enabled=$(look_of Move 2)
    for item in Move Minimize; do
        [ "$(look_of $item 2)" = "$enabled" ] || fail "enabled items look unlike: $enabled, $(look_of $item 2)"
    done
    for grey in "$(look_of Restore 3)" "$(look_of Size 2)" "$(look_of Maximize 2)"; do
        [ "$grey" != "$enabled" ] || fail "a greyed item looks enabled: $grey"
    done
    [ "$(look_of Move 1)" != "$enabled" ] || fail "the mnemonic of Move is not marked: $enabled"
    [ "$(look_of Close 1)" != "$(look_of Close 2)" ] || fail "the mnemonic of Close is not marked"
}
# A server on the zone's slow address that reads and never answers.
start_silent_server() { "$silent" 5399 & silent_pid=$!; }
# Started with a name: its entry from the hosts file.
start_with_files() {
    start files
    wait_for "files.quolt.test"
}
# A lookup on the silent server, cancelled from the querying dialog.
cancel_slow_lookup() {
    start_silent_server
    T send-keys -t q "hang.slow.test" Enter
    wait_for "Querying Name Service..."
    [ "${1:-}" = "--screen" ] && expect_screen querying
    T send-keys -t q Enter
    wait_for ! "Querying Name Service..."
}

[ -f "$here/cases/$case_name.sh" ] || { echo "no case $case_name" >&2; exit 2; }
. "$here/cases/$case_name.sh"
echo "terminal case $case_name passed"
