# The clipboard: an address copied from the address list reaches another
# client; a name another client offers is pasted into the query box.
start
type_text "files"
looked_up key Return
key alt+d Down ctrl+c
wait_selection clipboard 10.20.0.1 "the copied address did not reach the clipboard"
# Quolt's offer stands after the key that made it: read twice.
[ "$(selection clipboard)" = 10.20.0.1 ] || fail "the clipboard was lost after one read"
offer clipboard "many.quolt.test"
key alt+n ctrl+a ctrl+v
looked_up key Return
key alt+d Down ctrl+c
wait_selection clipboard 10.30.0.2 "the pasted name was not looked up"
