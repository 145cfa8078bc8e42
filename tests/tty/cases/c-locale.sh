# In the C locale frames come from the terminal's line-drawing set and every
# character beyond ASCII is shown escaped, never as a bare '?'.
start_in_charset US-ASCII latin.quolt.test
wait_for 'caf\u00E9.example'
expect_screen c-locale
T send-keys -t q Escape
wait_for "EXIT=0"
