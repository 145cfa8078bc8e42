# A name the zone does not have: "Host not found." opens in front, with a
# frame of its own (the system-menu box, no minimise box) drawn active,
# while the lookup dialog's and the querying dialog's captions are drawn
# inactive; a click on the lookup dialog leaves the box in front; Return
# dismisses both dialogs and the lookup dialog is active
# again, with what was typed.
start
type_text "nowhere.quolt.test"
key Return
wait_count 3
box=$(top_window)
[ "$box" != "$main" ] || fail "the lookup dialog is in front of the box"
[ "$(focused)" = "$box" ] || fail "the box is not the one window drawn active (active: $(focused | tr '\n' ' '))"
expect_window host-not-found "$box"
querying=$(windows | grep -v -e "^$main\$" -e "^$box\$")
# The querying dialog, partly behind the box, has the system-menu box and
# no minimise box either: its caption's right end is its ground, inactive.
geometry "$querying"
shoot_output "$work/output.png"
right=$(pixel_at "$work/output.png" $((X + WIDTH - 14)) $((Y + 12)))
[ "$right" = 128,128,128 ] || fail "the querying dialog's caption ends in $right, not its inactive ground"
expect_window host-not-found-behind "$main"
# A click on the lookup dialog, where the box does not cover it, leaves the
# box in front and active: weston raises a window with the windows it is
# the parent of. (Weston 10 offers no activation: a click on the querying
# dialog raises that one alone, and nothing can bring the box back.)
geometry "$box"; bx=$X by=$Y bw=$WIDTH bh=$HEIGHT
for behind in "$main"; do
    geometry "$behind"
    px=$((X + WIDTH - 10)) py=$((Y + HEIGHT - 10))
    if [ $px -ge $bx ] && [ $px -lt $((bx + bw)) ] && [ $py -ge $by ] && [ $py -lt $((by + bh)) ]; then
        fail "the box covers the bottom right corner of window $behind"
    fi
    click "$px" "$py"
    sleep 0.2
    wait_until '[ "$(top_window)" = "$box" ] && [ "$(focused)" = "$box" ]' ||
        fail "a click on $behind left the box behind or inactive (top $(top_window), active $(focused | tr '\n' ' '))"
done
# A key typed now reaches the box, not the query box behind it.
type_text "x"
key Return
wait_count 1
wait_until '[ "$(focused)" = "$main" ]' || fail "the lookup dialog is not active again"
expect_window host-not-found-after "$main"
