# SIGTERM ends it cleanly too, with the status of its signal.
start
wait_for "Name or Address"
kill -TERM "$(program_pid)"
wait_for "EXIT=143"
refute_on_screen "Name or Address" "the dialog stayed after SIGTERM"
