# The wheel over the address list scrolls it, though the focus is elsewhere.
start
xdotool type "scroll.quolt.test"
xdotool key Return
expect_window scroll "$main"
geometry "$main"
# The address list: 74,110 116x24 dialog units.
xdotool mousemove $((X + WIDTH * 130 / 205)) $((Y + HEIGHT * 120 / 173)) click 5
expect_window scroll-down "$main"
xdotool click 4
expect_window scroll "$main"
