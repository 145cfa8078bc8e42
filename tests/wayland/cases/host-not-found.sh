# A name the zone does not have: "Host not found." opens over the querying
# dialog and keeps the keyboard; a click on a dialog behind it gives the box
# the keyboard back and brings it in front; Return then dismisses both.
# sway 1.7 focuses a window that asks for activation without raising it (later
# versions raise it too), so there only the keyboard is checked.
start
type_text "nowhere.quolt.test"
key Return
wait_count 3
box=$(focused)
[ -n "$box" ] && [ "$box" != "$main" ] || fail "the box does not have the keyboard"
[ "$(top_window)" = "$box" ] || fail "the box is not in front"
expect_window host-not-found "$box"
querying=$(windows | grep -v -e "^$main\$" -e "^$box\$")
raises=yes
[ "$(swaymsg -t get_version -r | jq -r '"\(.major).\(.minor)"')" != 1.7 ] || raises=no
geometry "$box"; bx=$X by=$Y bw=$WIDTH bh=$HEIGHT
for behind in "$querying" "$main"; do
    # A point of the window behind that the box does not cover, by its top edge.
    geometry "$behind"
    px=$((X + 10)) py=$((Y + 5))
    if [ $px -ge $bx ] && [ $px -lt $((bx + bw)) ] && [ $py -ge $by ] && [ $py -lt $((by + bh)) ]; then
        fail "the box covers the top of window $behind"
    fi
    click "$px" "$py"
    wait_until '[ "$(focused)" = "$box" ] && { [ $raises = no ] || [ "$(top_window)" = "$box" ]; }' ||
        fail "a click on $behind left the box behind (focus $(focused), top $(top_window))"
done
# Typed keys went to the box, not to the query box behind it.
type_text "x"
key Return
wait_count 1
wait_until '[ "$(focused)" = "$main" ]' || fail "the lookup dialog did not get the keyboard back"
key ctrl+a ctrl+c
wait_selection clipboard nowhere.quolt.test "a key typed at the box reached the query box"
