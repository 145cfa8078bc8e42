# Letters typed in a list select its items and press no button: after a
# click on an alias, example.org (whose x is Exit's mnemonic) moves the
# selection through the aliases starting with e, o and g; Alt+X still exits.
start typeahead.quolt.test
expect_window typeahead "$main"
geometry "$main"
# The alias list: 74,78 116x24 dialog units; its first row holds example.net.
xdotool mousemove $((X + WIDTH * (74 + 20) / 205)) $((Y + HEIGHT * (78 + 4) / 173)) click 1
expect_window typeahead-clicked "$main"
xdotool type "example.org"
expect_window typeahead-typed "$main"
kill -0 "$quolt_pid" 2>/dev/null || fail "typing in the list ended Quolt"
[ "$(count)" -eq 1 ] || fail "typing in the list opened a window"
xdotool key alt+x
wait_ended "Alt+X"
