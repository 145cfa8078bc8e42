# Without an accessibility bus Quolt loads nothing of its accessibility
# module, nor libdbus: neither without a session bus, nor on a session bus
# where no accessibility bus runs.
command -v dbus-run-session >/dev/null 2>&1 || { echo "skipped: dbus-run-session is not installed" >&2; exit 77; }
[ -e "$(dirname "$quolt")/quolt-atspi.so" ] || { echo "skipped: Quolt was built without its accessibility module" >&2; exit 77; }
# The X root window names no bus either.
[ -z "$(prop root AT_SPI_BUS 2>/dev/null)" ] || fail "this display names an accessibility bus"
expect_nothing_loaded() {
    wait_count 1
    maps=$(cat "/proc/$quolt_pid/maps") || fail "no maps for Quolt"
    echo "$maps" | grep -q 'quolt-x11\.so' || fail "the maps read are not of the X11 driver's run"
    echo "$maps" | grep -Eq 'quolt-atspi\.so|libdbus' && fail "$1: loaded $(echo "$maps" | grep -Eo '[^ /]*(atspi|dbus)[^ ]*' | sort -u)"
    kill "$quolt_pid"
    wait "$quolt_pid" 2>/dev/null
    wait_count 0
}
unset DBUS_SESSION_BUS_ADDRESS
start
expect_nothing_loaded "without a session bus"
# A session bus whose accessibility bus is only activatable, not running.
dbus-run-session -- sh -c 'echo "$DBUS_SESSION_BUS_ADDRESS" > "$1/session"; exec sleep 60' sh "$work" \
    >"$work/session.log" 2>&1 & pids="$pids $!"
wait_until '[ -s "$work/session" ]' || fail "no session bus: $(cat "$work/session.log")"
export DBUS_SESSION_BUS_ADDRESS="$(cat "$work/session")"
start
expect_nothing_loaded "on a session bus without an accessibility bus"
