# A paste whose end marker never comes ends when the input stops.
start
wait_for "Name or Address"
T send-keys -t q -l "$(printf '\033[200~pasted')"
wait_for "[pasted"
T send-keys -t q Escape
wait_for "EXIT=0"
