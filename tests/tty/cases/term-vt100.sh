# A terminal whose sequences ask for padding (vt100: "$<5>" after a cursor
# move): the padding is never written out as text.
start_with "LANG=C.UTF-8 TERM=vt100" files
wait_for "files.quolt.test"
refute_on_screen '$<' "padding was written as text"
expect_screen started-with-name
T send-keys -t q Escape
wait_for "EXIT=0"
