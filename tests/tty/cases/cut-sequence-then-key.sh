# After a cut mouse report the next keys still arrive: its bytes become keys
# after the escape delay, and Esc ends the program.
start
wait_for "Name or Address"
T send-keys -t q -l "$(printf '\033[M')"
T send-keys -t q Escape
wait_for "EXIT=0"
