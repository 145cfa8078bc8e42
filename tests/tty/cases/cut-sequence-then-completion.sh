# A cut mouse report while a lookup waits does not hold the loop: the
# lookup's completion (the resolver giving up on a silent server) still
# ends the querying dialog.
start_silent_server
start hang.slow.test
wait_for "Querying Name Service..."
T send-keys -t q -l "$(printf '\033[M')"
wait_for ! "Querying Name Service..."
wait_for "OK"
