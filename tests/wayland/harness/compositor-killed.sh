# The compositor, which runs outside the namespace, is killed on the case's
# word, and its clients lose their connection.
start_client org.freedesktop.weston.eventdemo weston-eventdemo
kill_compositor
wait_until '! kill -0 "$client_pid" 2>/dev/null' 5 || fail "the client still runs after the compositor was killed"
swaymsg -t get_version >/dev/null 2>&1 && fail "the compositor still answers"
:
