# Moving keys in the empty Aliases list change nothing and end nothing.
start
wait_for "Name or Address"
T send-keys -t q M-a Down Up Home End PPage NPage Escape
wait_for "EXIT=0"
