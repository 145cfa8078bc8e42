# A name the zone does not have: the box opens over the querying dialog,
# and both are gone once it is dismissed.
start
xdotool type "nowhere.quolt.test"
xdotool key Return
wait_count 3
expect_window host-not-found "$(focused)"
xdotool key Return
wait_count 1
