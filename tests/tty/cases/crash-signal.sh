# A crash cannot wait for the clean exit, yet the terminal is put back
# before the program dies of it.
start_checked
wait_for "Name or Address"
kill -s SEGV "$(program_pid)"
wait_for "EXIT="
refute_on_screen "EXIT=0" "a crash reported success"
expect_terminal_restored
