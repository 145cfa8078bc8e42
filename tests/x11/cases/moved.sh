# The lookup dialog opens centred with its frame counted; moved by the
# window manager, it is where the querying dialog is centred.
centre() { geometry "$1"; frame "$1"; cx=$((X - FL + (WIDTH + FL + FR) / 2)) cy=$((Y - FT + (HEIGHT + FT + FB) / 2)); }
near() { [ $(( $1 - $2 )) -le 2 ] && [ $(( $2 - $1 )) -le 2 ]; }
start
set -- $(prop root _NET_WORKAREA)
wx=$(($1 + $3 / 2)) wy=$(($2 + $4 / 2))
# A loaded window manager may still be framing it when it first shows.
wait_until 'centre "$main"; near $cx $wx && near $cy $wy' ||
    fail "opened with its centre at $cx,$cy in a work area $1,$2 $3x$4"
# Dragged by its title bar to the top left.
frame "$main"; geometry "$main"
xdotool mousemove $((X + 60)) $((Y - FT / 2))
xdotool mousedown 1
sleep 0.1
for step in 1 2 3 4; do
    xdotool mousemove $((X + 60 - (X - 20) * step / 4)) $((Y - FT / 2 - (Y - 30) * step / 4))
    sleep 0.05
done
xdotool mouseup 1
wait_until 'geometry "$main"; [ $X -lt 100 ]' || fail "the window manager did not move the dialog"
# The window manager tells the move with an event of its own; once Quolt
# answers a ping sent after it, the keys below reach Quolt after the move.
"$probe" ping "$main" || fail "the ping was not answered"
start_silent_server
xdotool key ctrl+a
xdotool type "hang.slow.test"
xdotool key Return
wait_count 2
# The box may still be settling when it first shows: wait for its place.
settled() { querying=$(focused); centre "$main"; mx=$cx my=$cy; centre "$querying"; near $cx $mx && near $cy $my; }
wait_until settled || fail "the querying dialog is centred at $cx,$cy, the moved dialog at $mx,$my"
xdotool key Return
wait_count 1
