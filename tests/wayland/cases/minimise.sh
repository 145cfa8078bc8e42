# Minimize from the system menu asks the compositor to minimise the dialog,
# and asks nothing after it that would restore the dialog at once where the
# compositor minimises (an activation of the same window). sway has no
# minimised state and keeps the window where it was: the dialog is not lost,
# keeps the keyboard and goes on answering. The requests are read from the
# client library's log of them (WAYLAND_DEBUG).
WAYLAND_DEBUG=1 "$quolt" 2>"$work/protocol.log" & quolt_pid=$!
pids="$pids $quolt_pid"
wait_count 1
main=$(windows)
toplevel=$(sed -n 's/.*get_toplevel(new id \(xdg_toplevel@[0-9]*\)).*/\1/p' "$work/protocol.log" | head -n 1)
surface=$(sed -n 's/.*get_xdg_surface(new id xdg_surface@[0-9]*, \(wl_surface@[0-9]*\)).*/\1/p' "$work/protocol.log" | head -n 1)
[ -n "$toplevel" ] && [ -n "$surface" ] || fail "no toplevel in the protocol's log"
open_system_menu
key n
wait_until 'grep -q -- "-> $toplevel.set_minimized()" "$work/protocol.log"' || fail "Minimize asked the compositor nothing"
wait_until '[ "$(count)" -eq 1 ] && [ "$(focused)" = "$main" ]' || fail "after Minimize the dialog is gone or lost the keyboard"
# What followed the request until now, before the keys typed below (the
# release of N may come before what Minimize asks or after it).
after=$(sed -n "/-> $toplevel.set_minimized()/,\$p" "$work/protocol.log")
echo "$after" | grep -q -- "-> xdg_activation_v1@[0-9]*\.activate(\"[^\"]*\", $surface)" &&
    fail "right after Minimize the dialog asked to be activated, which restores it where the compositor minimises"
type_text "files"
looked_up key Return
key alt+d Down ctrl+c
wait_selection clipboard 10.20.0.1 "the dialog did not answer after Minimize"
key alt+F4
wait_ended "Alt+F4"
