# The compositor's close (swaymsg kill sends xdg_toplevel.close) ends Quolt
# as Exit does, with status 0 and nothing on standard error; so does
# SIGTERM, with 128 + 15 after its clean exit, its windows gone.
start
swaymsg -q "[con_id=$main] kill" || fail "sway could not close the window"
wait_ended "the compositor's close"
[ ! -s "$work/quolt.err" ] || fail "the close was told on standard error: $(cat "$work/quolt.err")"
start
kill -s TERM "$quolt_pid"
expect_ended_with SIGTERM 143
wait_count 0
