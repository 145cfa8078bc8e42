# A real lookup from the hosts file.
start
xdotool type "files"
xdotool key Return
expect_window files "$main"
