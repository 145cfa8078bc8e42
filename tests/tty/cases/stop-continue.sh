# Ctrl+Z's signal leaves the screen; SIGCONT brings the dialog back.
start
wait_for "Name or Address"
pid=$(program_pid)
kill -TSTP "$pid"
wait_for ! "Name or Address"
kill -CONT "$pid"
wait_for "Name or Address"
expect_screen continued
T send-keys -t q Escape
wait_for "EXIT=0"
