# An alias holding an escape sequence is shown escaped, not obeyed.
start_with_files
T send-keys -t q "evil.quolt.test" Enter
wait_for 'evil\x1B[31mred'
expect_screen escaped-alias
