# SIGTERM ends it cleanly too.
start
wait_for "Name or Address"
kill -TERM "$(program_pid)"
wait_for "EXIT=0"
refute_on_screen "Name or Address" "the dialog stayed after SIGTERM"
