# A terminal that cannot move its cursor is refused in one sentence, as an
# unknown one is, instead of drawing the dialog on one line over and over.
start_with "TERM=dumb LANG=C.UTF-8" "2>$work/err"
wait_for "EXIT=1"
expect_one_sentence "quolt: the terminal cannot be driven: TERM dumb cannot move the cursor."
