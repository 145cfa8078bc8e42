# NO_COLOR gives the monochrome look.
start_with "LANG=C.UTF-8 NO_COLOR=1"
wait_for "Name or Address"
[ "$(colours)" = 0 ] || fail "colours shown with NO_COLOR set"
T send-keys -t q Escape
wait_for "EXIT=0"
