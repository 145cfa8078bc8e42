# While "Host not found." is open, a click on the ended querying dialog or on
# the disabled lookup dialog brings the box back in front with the keyboard;
# Return then dismisses it.
start
xdotool type "nowhere.quolt.test"
xdotool key Return
wait_count 3
box=$(focused)
querying=$(windows | grep -v -e "^$main\$" -e "^$box\$")
geometry "$box"; bx=$X by=$Y bw=$WIDTH bh=$HEIGHT
for behind in "$querying" "$main"; do
    # A point of the window behind that the box does not cover, by its top edge.
    geometry "$behind"
    px=$((X + 10)) py=$((Y + 5))
    if [ $px -ge $bx ] && [ $px -lt $((bx + bw)) ] && [ $py -ge $by ] && [ $py -lt $((by + bh)) ]; then
        fail "the box covers the top of window $behind"
    fi
    xdotool mousemove "$px" "$py" click 1
    sleep 0.2
    wait_until '[ "$(focused)" = "$box" ] && [ "$(top_window)" = "$box" ]' ||
        fail "a click on $behind left the box behind (focus $(focused), top $(top_window))"
done
xdotool key Return
wait_count 1
[ "$(focused)" = "$main" ] || fail "the lookup dialog did not get the keyboard back"
