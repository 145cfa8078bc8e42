# The mouse: Resolve, then Exit, pressed with the left button.
start
wait_for "Name or Address"
T send-keys -t q "many.quolt.test"
# Typed text and a mouse report sent together could reach the program in
# one read; wait until the text has arrived.
wait_for "[many.quolt.test"
click 25 20
wait_for "10.30.0.4"
click 45 20
wait_for "EXIT=0"
