# A click on the minimise box, at the caption's right, asks weston to
# minimise the dialog, which it then no longer shows, and asks nothing after
# it that would show it again (an activation); the dialog lives on. The
# requests are read from the client library's log of them.
export WAYLAND_DEBUG=1
start
unset WAYLAND_DEBUG
toplevel=$(sed -n 's/.*get_toplevel(new id \(xdg_toplevel@[0-9]*\)).*/\1/p' "$work/quolt.err" | head -n 1)
[ -n "$toplevel" ] || fail "no toplevel in the protocol's log"
geometry "$main"
click $((X + WIDTH - 14)) $((Y + 12))
wait_until 'grep -q -- "-> $toplevel.set_minimized()" "$work/quolt.err"' || fail "a click on the minimise box asked weston nothing"
wait_until '[ "$(count)" -eq 0 ]' || fail "weston still shows the minimised dialog"
sleep 0.5
[ "$(count)" -eq 0 ] || fail "the dialog showed itself again after it was minimised"
sed -n "/-> $toplevel.set_minimized()/,\$p" "$work/quolt.err" | grep -q -e '-> xdg_activation_v1@[0-9]*\.activate(' &&
    fail "right after it was minimised the dialog asked to be activated"
kill -0 "$quolt_pid" 2>/dev/null || fail "Quolt ended when it was minimised"
