# Started in a terminal too small for it, then grown: the dialog is centred
# on the larger terminal, not left at the top left.
T -f /dev/null new-session -d -x 60 -y 20 -s q "LANG=C.UTF-8 $quolt; echo EXIT=\$?; sleep 60" || fail "tmux did not start"
tmux_started=1
wait_for "Quolt needs a terminal"
T resize-window -t q -x 120 -y 40
wait_for "Name or Address"
expect_screen grown
T send-keys -t q Escape
wait_for "EXIT=0"
