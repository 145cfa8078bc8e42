# Esc ends the program.
start
xdotool key Escape
wait_ended Esc
