# Ctrl+\ is the terminal's SIGQUIT: the clean exit, status 131, the
# terminal as it was.
start_checked
wait_for "Name or Address"
T send-keys -t q 'C-\'
wait_for "EXIT=131"
expect_terminal_restored
