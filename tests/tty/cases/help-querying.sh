# F1 while the querying dialog waits shows that dialog's topic; closing it
# goes back to the wait, which Cancel still ends.
start
wait_for "Name or Address"
start_silent_server
T send-keys -t q "hang.slow.test" Enter
wait_for "Querying Name Service..."
T send-keys -t q F1
wait_for "Quolt: waiting for the name service"
expect_screen help-querying
T send-keys -t q Enter
wait_for ! "Quolt: waiting for the name service"
wait_for "Querying Name Service..."
T send-keys -t q Enter
wait_for ! "Querying Name Service..."
