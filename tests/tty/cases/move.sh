# The system menu's Move: the arrow keys move the window a cell at a time,
# Enter keeps the place, Esc puts it back; the window stays inside the
# terminal however far the keys push it.
start
wait_for "Name or Address"
T resize-window -t q -x 90 -y 28
wait_for_origin 10 2
T send-keys -t q M-Space
wait_for "Close  Alt+F4"
T send-keys -t q m
wait_for ! "Close  Alt+F4"
T send-keys -t q Left Left Left Up
wait_for_origin 7 1
T send-keys -t q Enter
# The move has ended: keys reach the dialog again, and Enter did not resolve.
T send-keys -t q "abc"
wait_for "[abc "
refute_on_screen "Querying" "Enter that ended the move reached the dialog"
wait_for_origin 7 1
T send-keys -t q M-Space
wait_for "Close  Alt+F4"
T send-keys -t q m
wait_for ! "Close  Alt+F4"
for k in 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25; do T send-keys -t q Right Down; done
wait_for_origin 19 4
T send-keys -t q Escape
wait_for_origin 7 1
# Esc ended the move only: the dialog is still there.
wait_for "[abc "
T send-keys -t q Escape
wait_for "EXIT=0"
