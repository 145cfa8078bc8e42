# Cancel on a silent server: the querying dialog goes at once.
start_silent_server
start
xdotool type "hang.slow.test"
xdotool key Return
wait_count 2
expect_window querying "$(focused)"
xdotool key Return
wait_count 1
