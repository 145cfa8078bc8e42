# Combining marks ride on their letter, a wide name takes two columns a
# character, an Arabic alias keeps its reading order as stored; typed marks
# leave the caret right after their letter.
start marks.quolt.test
wait_for "x.example"
expect_screen marks-wide-rtl
T send-keys -t q -l "e$(printf '\314\201\314\202\314\203')"
wait_for "[e$(printf '\314\201\314\202\314\203')"
before=$(cursor_x)
T send-keys -t q -l "x"
wait_for "[e$(printf '\314\201\314\202\314\203')x"
after=$(cursor_x)
[ "$after" -eq $((before + 1)) ] || fail "the caret moved from column $before to $after for one letter"
[ "$before" -eq 32 ] || fail "the caret is at column $before after one accented letter, not 32"
