# F1 shows the lookup dialog's help topic in a window of its own that fits
# the screen and scrolls; Esc closes it, and Esc again ends Quolt.
topic="^Quolt: looking up a name or an address$"
start
xdotool key F1
wait_until 'xdotool search --onlyvisible --name "$topic" >/dev/null 2>&1' || fail "no help window after F1"
help=$(xdotool search --onlyvisible --name "$topic" | head -n 1)
size=$(xdotool getwindowgeometry "$help" | awk '/Geometry/ {print $2}')
[ "${size%x*}" -le 1024 ] && [ "${size#*x}" -le 768 ] || fail "the help window, $size, does not fit the 1024x768 screen"
expect_window help-lookup "$help"
xdotool key End
expect_window help-lookup-end "$help"
xdotool key Escape
wait_until '! xdotool search --onlyvisible --name "$topic" >/dev/null 2>&1' || fail "Esc did not close the help window"
xdotool key Escape
wait_ended "Esc"
