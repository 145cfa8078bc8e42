# While "Host not found." is open, clicks on the ended querying dialog and on
# the disabled lookup dialog leave the box in front with the keyboard: Enter
# dismisses it and both dialogs behind it settle.
start
wait_for "Name or Address"
T send-keys -t q "nowhere.quolt.test" Enter
wait_for "Host not found."
click 5 8   # the querying dialog, beside the box
click 6 2   # the lookup dialog, above both
sleep 0.1
wait_for "Host not found."
T send-keys -t q Enter
wait_for ! "Host not found."
wait_for ! "Querying Name Service..."
refute_on_screen "Operation already in progress." "a spurious box"
T send-keys -t q Escape
wait_for "EXIT=0"
