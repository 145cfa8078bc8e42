# Too small a terminal: a notice; large enough again: the dialog.
start_with_files
cancel_slow_lookup
T resize-window -t q -x 60 -y 20
wait_for "Quolt needs a terminal of at least 71 by 24"
T resize-window -t q -x 80 -y 24
wait_for "Official Name"
expect_screen resized-back
