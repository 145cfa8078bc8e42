# Ctrl+S is a key like any other while Quolt owns the terminal, not flow
# control that stops its output: what is typed after it shows, and SIGTERM
# then ends Quolt through its clean exit, the shell's modes (flow control
# with them) put back.
start_checked
wait_for "Name or Address"
T send-keys -t q C-s
T send-keys -t q -l "after-ctrl-s"
wait_for "after-ctrl-s"
kill -s TERM "$(program_pid)"
wait_for "EXIT=143"
expect_terminal_restored
