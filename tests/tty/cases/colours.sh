# Colours, where NO_COLOR is empty or unset.
start_with "LANG=C.UTF-8 NO_COLOR="
wait_for "Name or Address"
[ "$(colours)" -gt 0 ] || fail "no colours when NO_COLOR is empty"
