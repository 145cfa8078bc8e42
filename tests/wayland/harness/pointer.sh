# The compositor's cursor, moved and pressed with swaymsg, clicks the window
# under it at the surface's own coordinates; the wheel turns one notch a press.
start_client org.freedesktop.weston.eventdemo stdbuf -oL weston-eventdemo --log-button --log-axis
geometry "$client" org.freedesktop.weston.eventdemo
click $((X + 100)) $((Y + 60))
click $((X + 101)) $((Y + 61)) 2
wheel $((X + 100)) $((Y + 60)) down
wheel $((X + 100)) $((Y + 60)) up
wheel $((X + 100)) $((Y + 60)) up
wait_until '[ "$(grep -c "^axis discrete" "$work/client.out")" -ge 3 ] && [ "$(grep -c "^button" "$work/client.out")" -ge 4 ]' ||
    fail "the pointer's events did not arrive: $(cat "$work/client.out")"
buttons=$(sed -n 's/^button time: [0-9]*, button: \([0-9]*\), state: \([a-z]*\), x: \([0-9]*\), y: \([0-9]*\)$/\1 \2 \3 \4/p' "$work/client.out" | tr '\n' ,)
[ "$buttons" = "272 pressed 100 60,272 released 100 60,274 pressed 101 61,274 released 101 61," ] ||
    fail "the buttons arrived as $buttons"
notches=$(sed -n 's/^axis discrete axis: 0 value: \(-*[0-9]*\)$/\1/p' "$work/client.out" | tr '\n' ,)
[ "$notches" = "1,-1,-1," ] || fail "the wheel turned $notches, not one notch down and two up"
