# A typed name resolved with Return and with a click on Resolve, an address
# resolved back to its name; the answer reaches the lists.
start
type_text "files"
looked_up key Return
expect_window files "$main"
# The labels' mnemonics: Alt+D the address list, Alt+N the query box, Alt+O
# the official name.
key alt+d Down ctrl+c
wait_selection clipboard 10.20.0.1 "files did not resolve to 10.20.0.1"
# A new name, and Resolve pressed with the pointer: the button is at 46,150
# 50x14 dialog units.
key alt+n ctrl+a
type_text "many.quolt.test"
unit_point "$main" 71 157 205 173
looked_up click "$PX" "$PY"
key alt+d Down ctrl+c
wait_selection clipboard 10.30.0.2 "a click on Resolve did not look up many.quolt.test"
# An address, looked up in reverse: the official name is the zone's.
key alt+n ctrl+a
type_text "10.30.0.1"
looked_up key Return
key alt+o ctrl+a ctrl+c
wait_selection clipboard www.quolt.test "10.30.0.1 did not resolve back to www.quolt.test"
