# WAYLAND_DISPLAY names no compositor and no X display is named: Quolt says
# so in one sentence and goes on in the terminal (here a tmux pane).
command -v tmux >/dev/null 2>&1 || { echo "skipped: tmux is not installed" >&2; exit 77; }
export TMUX_TMPDIR="$work"
tmux -L quolt-wayland -f /dev/null new-session -d -x 80 -y 24 -s q \
    "WAYLAND_DISPLAY=wayland-nowhere LANG=C.UTF-8 $quolt 2>$work/quolt.err; echo EXIT=\$?; sleep 60" ||
    fail "tmux did not start"
pids="$pids $(tmux -L quolt-wayland display-message -p -t q '#{pane_pid}')"
wait_until 'tmux -L quolt-wayland capture-pane -p -t q | grep -q "Name or Address"' 5 ||
    fail "the dialog did not open in the terminal: $(tmux -L quolt-wayland capture-pane -p -t q)"
[ "$(wc -l <"$work/quolt.err")" -eq 1 ] || fail "not one line on standard error: $(cat "$work/quolt.err")"
grep -q "^quolt: .*wayland-nowhere.*\\.$" "$work/quolt.err" || fail "the sentence does not name the display asked for"
grep -q -i "terminal" "$work/quolt.err" || fail "the sentence does not say where Quolt goes on"
[ "$(count)" -eq 0 ] || fail "a window opened on the compositor"
tmux -L quolt-wayland send-keys -t q Escape
wait_until 'tmux -L quolt-wayland capture-pane -p -t q | grep -q "EXIT=0"' || fail "Esc did not end Quolt in the terminal"
tmux -L quolt-wayland kill-server
