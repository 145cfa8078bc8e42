# A name the zone does not have: "Host not found." opens in front, with a
# frame of its own (the system-menu box, no minimise box) drawn active,
# while the lookup dialog's and the querying dialog's captions are drawn
# inactive; Return dismisses both dialogs and the lookup dialog is active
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
right=$(convert "$work/output.png" -format "%[pixel:p{$((X + WIDTH - 14)),$((Y + 12))}]" info:)
[ "$right" = "srgb(128,128,128)" ] || fail "the querying dialog's caption ends in $right, not its inactive ground"
expect_window host-not-found-behind "$main"
key Return
wait_count 1
wait_until '[ "$(focused)" = "$main" ]' || fail "the lookup dialog is not active again"
expect_window host-not-found-after "$main"
