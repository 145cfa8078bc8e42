# Esc ends Quolt and gives the terminal back.
start_with_files
T send-keys -t q Escape
wait_for "EXIT=0"
refute_on_screen "Name or Address" "the dialog stayed on the terminal"
