# NO_COLOR gives the monochrome look; without it the terminal gets colours.
colours() { T capture-pane -p -e -t q | grep -c "$(printf '\033')\[[0-9;]*[34][0-7]m"; }
start_with "LANG=C.UTF-8 NO_COLOR=1"
wait_for "Name or Address"
[ "$(colours)" = 0 ] || fail "colours shown with NO_COLOR set"
T send-keys -t q Escape
wait_for "EXIT=0"
T kill-server; tmux_started=
start_with "LANG=C.UTF-8 NO_COLOR="
wait_for "Name or Address"
[ "$(colours)" -gt 0 ] || fail "no colours when NO_COLOR is empty"
