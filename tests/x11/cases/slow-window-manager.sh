# A window manager that does not answer _NET_REQUEST_FRAME_EXTENTS holds
# nothing up: here a slow owner of WM_S0 replaces openbox and holds the
# request. The window is shown all the same, placed as if it had no frame.
# When the answer comes (10 pixels on the left, 40 on top, none on the right
# or below) the window takes that frame around its client area and is
# centred again with it. Nobody draws the frame, and a window asks for its
# frame's corner: the X window goes 5 pixels left and 20 up.
slow_owner WM_S0 "10 0 40 0"
wait_until '! pgrep -x openbox >/dev/null' || fail "openbox did not leave WM_S0"
start
geometry "$main"
x0=$X y0=$Y
kill -USR1 "$slow_pid"
wait_until 'geometry "$main"; [ "$X" = $((x0 - 5)) ] && [ "$Y" = $((y0 - 20)) ]' ||
    fail "the window did not take the frame that came late: it went from $x0,$y0 to $X,$Y"
