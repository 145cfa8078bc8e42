# Started with a name the zone does not have, thirty times: each time the
# lookup dialog opens centred in the work area, frame counted, whatever the
# window manager reports while it frames it, and the box that says the name
# is not found opens centred over it.
centre() { geometry "$1"; frame "$1"; cx=$((X - FL + (WIDTH + FL + FR) / 2)) cy=$((Y - FT + (HEIGHT + FT + FB) / 2)); }
near() { [ $(( $1 - $2 )) -le 2 ] && [ $(( $2 - $1 )) -le 2 ]; }
set -- $(prop root _NET_WORKAREA)
wx=$(($1 + $3 / 2)) wy=$(($2 + $4 / 2))
normal() { [ "$(prop "$1" _NET_WM_WINDOW_TYPE)" = _NET_WM_WINDOW_TYPE_NORMAL ]; }
run=1
while [ $run -le 30 ]; do
    "$quolt" nowhere.quolt.test 2>"$work/quolt.err" & quolt_pid=$!
    pids="$pids $quolt_pid"
    wait_count 3
    main= box=$(focused)
    for w in $(windows); do normal "$w" && main=$w; done
    [ -n "$main" ] || fail "start $run: no lookup dialog among $(windows)"
    # Placed by the program, it moves no more once it shows; a place that
    # differs is one the window manager's framing was taken for.
    centre "$main"
    near $cx $wx && near $cy $wy || fail "start $run: the lookup dialog's centre is at $cx,$cy in a work area centred at $wx,$wy"
    mx=$cx my=$cy
    wait_until 'centre "$box"; near $cx $mx && near $cy $my' ||
        fail "start $run: the box is centred at $cx,$cy, the lookup dialog at $mx,$my"
    xdotool key Return
    wait_count 1
    xdotool key Escape
    wait_ended "Esc after start $run"
    run=$((run + 1))
done
