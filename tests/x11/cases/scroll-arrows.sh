# A click on the address list's scroll arrows scrolls it a row; the arrows
# are the 16 pixels at the ends of the bar, inside the list's 2-pixel edge.
start
xdotool type "scroll.quolt.test"
xdotool key Return
expect_window scroll "$main"
geometry "$main"
# The address list: 74,110 116x24 dialog units.
right=$((X + WIDTH * (74 + 116) / 205)) top=$((Y + HEIGHT * 110 / 173)) bottom=$((Y + HEIGHT * (110 + 24) / 173))
xdotool mousemove $((right - 10)) $((bottom - 10)) click 1
expect_window scroll-arrow-down "$main"
xdotool mousemove $((right - 10)) $((top + 10)) click 1
expect_window scroll-arrow-up "$main"
