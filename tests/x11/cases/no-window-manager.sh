# Window manager: none
# On a bare server the active window takes the keyboard itself: with the
# pointer away from every window, keys reach the query box, then the box
# that a failed lookup opens, then the query box again.
start
xdotool mousemove 2 2
geometry "$main"
[ "$X" -gt 2 ] && [ "$Y" -gt 2 ] || fail "the dialog lies under the pointer at $X,$Y"
wait_until '[ "$(focused)" = "$main" ]' || fail "the dialog did not take the keyboard (focus $(focused))"
xdotool type "nowhere.quolt.test"
xdotool key Return
wait_count 3
box=$(focused)
[ "$box" != "$main" ] || fail "the message box did not take the keyboard"
xdotool key Return
wait_count 1
wait_until '[ "$(focused)" = "$main" ]' || fail "the dialog did not take the keyboard back (focus $(focused))"
xdotool key ctrl+a ctrl+c
wait_until '[ "$(xclip -o -selection clipboard 2>/dev/null)" = nowhere.quolt.test ]' ||
    fail "the query box holds \"$(xclip -o -selection clipboard 2>/dev/null)\", not what was typed"
