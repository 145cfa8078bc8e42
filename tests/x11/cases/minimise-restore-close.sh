# Minimised through the window manager and restored; closed by the window
# manager (WM_DELETE_WINDOW), which ends the program as Exit does.
start
xdotool windowminimize "$main"
wait_count 0
xdotool windowactivate "$main" 2>/dev/null || xdotool windowmap "$main"
wait_count 1
expect_window opened "$main"
xdotool key alt+F4
wait_ended Close
