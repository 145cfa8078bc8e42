# A SIGHUP ignored from the start, as nohup leaves it, stays ignored.
start_with "trap '' HUP; LANG=C.UTF-8"
wait_for "Name or Address"
kill -s HUP "$(program_pid)"
T send-keys -t q Escape
wait_for "EXIT="
wait_for "EXIT=0"
