# What ties the windows to the process: _NET_WM_PID, WM_CLIENT_MACHINE, an
# answered _NET_WM_PING; the window type the window manager reads.
start
[ "$(prop "$main" _NET_WM_PID)" = "$quolt_pid" ] || fail "_NET_WM_PID is $(prop "$main" _NET_WM_PID)"
[ "$(prop "$main" WM_CLIENT_MACHINE)" = "$(hostname)" ] || fail "WM_CLIENT_MACHINE is $(prop "$main" WM_CLIENT_MACHINE)"
prop "$main" WM_PROTOCOLS | grep -q _NET_WM_PING || fail "_NET_WM_PING is not among the protocols"
"$probe" ping "$main" || fail "the ping was not answered"
[ "$(prop "$main" _NET_WM_WINDOW_TYPE)" = _NET_WM_WINDOW_TYPE_NORMAL ] || fail "the lookup dialog is not a normal window"
