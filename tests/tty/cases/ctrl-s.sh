# Ctrl+S is a key like any other while Quolt owns the terminal, not flow
# control that stops its output, also once it has been stopped and
# continued: what is typed after it shows, and SIGTERM then ends Quolt
# through its clean exit, the shell's modes (flow control with them) put
# back.
start_checked
wait_for "Name or Address"
T send-keys -t q C-s
T send-keys -t q -l "after-ctrl-s"
wait_for "after-ctrl-s"
pid=$(program_pid)
kill -TSTP "$pid"
wait_for ! "after-ctrl-s"
kill -CONT "$pid"
wait_for "after-ctrl-s"
T send-keys -t q C-s
T send-keys -t q -l -- "-continued"
wait_for "after-ctrl-s-continued"
kill -s TERM "$pid"
wait_for "EXIT=143"
expect_terminal_restored
