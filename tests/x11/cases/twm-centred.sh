# Window manager: twm
# twm states no frame extents: the frame is read from the window tree, and
# the querying dialog opens centred over the lookup dialog, frames counted.
centre() { geometry "$1"; frame "$1"; cx=$((X - FL + (WIDTH + FL + FR) / 2)) cy=$((Y - FT + (HEIGHT + FT + FB) / 2)); }
near() { [ $(( $1 - $2 )) -le 2 ] && [ $(( $2 - $1 )) -le 2 ]; }
start
# twm gives the keyboard to the window under the pointer.
geometry "$main"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
wait_until '[ "$(focused)" = "$main" ]' || fail "the dialog did not get the keyboard (focus $(focused))"
frame "$main"
[ "$FT" -gt 0 ] || fail "twm drew no title bar over the dialog ($FL $FR $FT $FB)"
start_silent_server
xdotool type "hang.slow.test"
xdotool key Return
wait_count 2
querying=$(windows | grep -v "^$main\$")
centre "$main"; mx=$cx my=$cy
wait_until 'centre "$querying"; near $cx $mx && near $cy $my' ||
    fail "the querying dialog is centred at $cx,$cy, the lookup dialog at $mx,$my"
