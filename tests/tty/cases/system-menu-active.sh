# The dialog whose system menu is open stays the active window: its caption
# keeps the double line of an active frame while the menu has the keys, and
# the keys still reach the menu (Down, then Esc closes it; the query box has
# its caret back and takes the letters typed).
start
wait_for "Name or Address"
T send-keys -t q M-Space
wait_for "Close  Alt+F4"
screen | grep -q "╔\[-\]═*.* Quolt .*═*\[_\]╗" || fail "with its system menu open the caption is not drawn active: $(screen | grep Quolt)"
T send-keys -t q Down
sleep 0.2
screen | grep -q "╔\[-\]═*.* Quolt " || fail "after Down in the menu the caption is not drawn active"
T send-keys -t q Escape
wait_for ! "Close  Alt+F4"
screen | grep -q "╔\[-\]═*.* Quolt " || fail "after Esc on the menu the caption is not drawn active"
T send-keys -t q zq9
wait_for "zq9"
T send-keys -t q M-Space
wait_for "Close  Alt+F4"
T send-keys -t q c
wait_for "EXIT=0"
