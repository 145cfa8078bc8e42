# Keys typed with wtype reach the focused window through the compositor,
# each with its modifiers, the first of a run too: the seat keeps a keyboard
# between runs, so the window's keyboard is there before the keys.
start_client org.freedesktop.weston.eventdemo stdbuf -oL weston-eventdemo --log-key
wait_until '[ "$(focused org.freedesktop.weston.eventdemo)" = "$client" ]' || fail "the window did not get the focus"
type_text "ab"
key ctrl+c Return shift+Tab
pressed() { sed -n 's/^key key: [0-9]*, unicode: \([0-9]*\), state: pressed, modifiers: \(0x[0-9a-f]*\)$/\1 \2/p' "$work/client.out"; }
wait_until '[ "$(pressed | wc -l)" -ge 5 ]' || fail "$(pressed | wc -l) of 5 keys arrived: $(cat "$work/client.out")"
# a, b, Ctrl+c, Return, Shift+Tab as keysyms and modifier masks (wtype's
# keymap gives each key one level: Shift+Tab is Tab with Shift held).
expected="97 0x0
98 0x0
99 0x4
65293 0x0
65289 0x1"
[ "$(pressed)" = "$expected" ] || fail "the keys arrived as $(pressed | tr '\n' ,), not $(echo "$expected" | tr '\n' ,)"
