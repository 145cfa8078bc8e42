# The wheel over the address list scrolls it one notch at a time, though the
# keyboard is in the query box; back up, it shows what it showed.
start
type_text "scroll.quolt.test"
looked_up key Return
expect_window scroll "$main"
list_shot "$work/top.png"
unit_point "$main" 130 120 205 173
wheel "$PX" "$PY" down
wait_until 'list_shot "$work/down.png"; ! same_picture "$work/top.png" "$work/down.png"' || fail "the wheel did not scroll the list"
expect_window scroll-down "$main"
[ "$(focused)" = "$main" ] || fail "the wheel took the keyboard"
wheel "$PX" "$PY" up
wait_until 'list_shot "$work/up.png"; same_picture "$work/top.png" "$work/up.png"' || fail "the wheel up did not scroll the list back"
# Typing still goes to the query box.
key ctrl+a ctrl+c
wait_selection clipboard scroll.quolt.test "the keys no longer reach the query box"
