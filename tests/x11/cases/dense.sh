# At 192 dpi, as the desktop states it in Xft.dpi, the font is twice as big,
# so the dialog, whose units come from the font, is about twice as big as at
# 96 dpi (410x368: between 1.8 and 2.2 times, as the font's height in
# pixels need not double exactly); edges, icons, the scroll bar and the caret are drawn at
# twice their width, and names in other scripts come in the same size.
set_dpi 192
start
set -- $(xdotool getwindowgeometry "$main" | awk '/Geometry/ {sub("x", " ", $2); print $2}')
[ "$1" -ge 738 ] && [ "$1" -le 902 ] && [ "$2" -ge 662 ] && [ "$2" -le 810 ] ||
    fail "at 192 dpi the window is $1x$2, not about twice 410x368"
expect_window dense-opened "$main"
xdotool type "marks.quolt.test"
xdotool key Return
expect_window dense-scripts "$main"
xdotool key ctrl+a
xdotool type "nowhere.quolt.test"
xdotool key Return
wait_count 3
expect_window dense-host-not-found "$(focused)"
xdotool key Return
wait_count 1
xdotool key ctrl+a
xdotool type "scroll.quolt.test"
xdotool key Return
expect_window dense-scroll "$main"
