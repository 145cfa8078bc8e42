# The wheel scrolls the selected address out of view: the rows that come in
# its place carry no mark, and Down goes on from the real selection.
start
wait_for "Name or Address"
T send-keys -t q "scroll.quolt.test" Enter
wait_for "10.30.1.3"
T send-keys -t q Tab Tab Tab Down   # the address list, its first address selected
i=0; until [ "$(shown_as 10.30.1.1)" = reversed ]; do
    i=$((i + 1)); [ $i -gt 500 ] && fail "the first address was not selected"; sleep 0.01
done
# A wheel turn towards the user (button 65) over the list.
x=$(printf "\\$(printf '%03o' $((36 + 33)))") y=$(printf "\\$(printf '%03o' $((16 + 33)))")
T send-keys -t q -l "$(printf '\033[Ma%s%s' "$x" "$y")"
wait_for "10.30.1.6"
for row in 10.30.1.4 10.30.1.5 10.30.1.6; do
    [ "$(shown_as $row)" = plain ] || fail "$row is drawn $(shown_as $row) though 10.30.1.1 is selected"
done
T send-keys -t q Down
wait_for "10.30.1.2"
[ "$(shown_as 10.30.1.2)" = reversed ] || fail "Down did not select the address after the selected one"
for row in 10.30.1.3 10.30.1.4; do
    [ "$(shown_as $row)" = plain ] || fail "$row is drawn $(shown_as $row) beside the selection"
done
