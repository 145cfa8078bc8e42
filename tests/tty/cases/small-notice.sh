# The too-small notice fits the terminal, wrapped, at any size down to a
# single cell (where the one cell, the terminal's last, may stay blank).
start
wait_for "Name or Address"
T resize-window -t q -x 40 -y 10
wait_for "Quolt needs a terminal of at least 71 by"
wait_for "this one is 40 by 10."
screen | awk 'length > 40 { bad = 1 } END { exit bad }' || fail "a line is wider than 40 columns"
T resize-window -t q -x 20 -y 6
wait_for "is 20 by 6."
screen | awk 'length > 20 { bad = 1 } END { exit bad }' || fail "a line is wider than 20 columns"
T resize-window -t q -x 1 -y 1
sleep 0.2
screen | awk 'length > 1 { bad = 1 } END { exit bad }' || fail "a line is wider than one column"
T resize-window -t q -x 80 -y 24
wait_for "Name or Address"
T send-keys -t q Escape
wait_for "EXIT=0"
