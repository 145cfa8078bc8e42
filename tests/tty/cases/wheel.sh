# The wheel over the address list scrolls it, with the focus in the query box.
start
wait_for "Name or Address"
T send-keys -t q "scroll.quolt.test" Enter
wait_for "10.30.1.3"
# A wheel turn towards the user (button 65) over the list, in the terminal's
# mouse encoding.
x=$(printf "\\$(printf '%03o' $((36 + 33)))") y=$(printf "\\$(printf '%03o' $((16 + 33)))")
T send-keys -t q -l "$(printf '\033[Ma%s%s' "$x" "$y")"
wait_for "10.30.1.6"
refute_on_screen "10.30.1.3" "the list did not scroll by three rows"
