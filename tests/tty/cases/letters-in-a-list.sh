# Letters typed in a list select its items and press no button: after a
# click on an alias, example.org (whose x is Exit's mnemonic) moves the
# selection through the aliases starting with e, o and g; Alt+X still exits.
start typeahead.quolt.test
wait_for "example.net"
at=$(cell_of "example.net")
[ -n "$at" ] || fail "example.net is not on screen"
set -- $at
click "$1" "$2"
i=0; until [ "$(shown_as example.net)" = reversed ]; do
    i=$((i + 1)); [ $i -gt 500 ] && fail "the click did not select example.net"; sleep 0.01
done
T send-keys -t q -l "example.org"
i=0; until [ "$(shown_as gamma.example)" = reversed ]; do
    i=$((i + 1)); [ $i -gt 500 ] && fail "typing did not select gamma.example"; sleep 0.01
done
refute_on_screen "EXIT=" "typing in the list ended Quolt"
[ "$(shown_as example.net)" = plain ] || fail "example.net is still drawn $(shown_as example.net)"
T send-keys -t q M-x
wait_for "EXIT=0"
