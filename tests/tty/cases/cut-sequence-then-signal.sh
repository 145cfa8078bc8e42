# A mouse report cut after its first bytes does not hold the loop: SIGTERM
# is still handled.
start_checked
wait_for "Name or Address"
T send-keys -t q -l "$(printf '\033[M')"
kill -s TERM "$(program_pid)"
wait_for "EXIT=143"
expect_terminal_restored
