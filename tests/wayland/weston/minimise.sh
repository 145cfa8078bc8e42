# A click on the minimise box, at the caption's right, asks weston to
# minimise the dialog, which it then no longer shows; the dialog neither
# takes its buffer away nor maps itself again, and lives on. The requests
# are read from the client library's log of them.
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
after=$(sed -n "/-> $toplevel.set_minimized()/,\$p" "$work/quolt.err")
# Weston hid it, not the dialog itself (a surface without its buffer).
echo "$after" | grep -q -e '-> wl_surface@[0-9]*\.attach(nil' && fail "the dialog took its own buffer away when minimised"
kill -0 "$quolt_pid" 2>/dev/null || fail "Quolt ended when it was minimised"
