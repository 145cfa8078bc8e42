# In a locale that is not UTF-8 the frame is drawn in ASCII.
start_with "LANG=C LC_ALL=C"
wait_for "Name or Address"
expect_screen ascii
T send-keys -t q Escape
wait_for "EXIT=0"
