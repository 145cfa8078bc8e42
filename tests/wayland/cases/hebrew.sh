# A Hebrew alias, שלום.example: its letters drawn right to left before the
# left-to-right rest of the name, as under X11; copied as it is.
start
type_text "hebrew.quolt.test"
looked_up key Return
expect_window hebrew "$main"
key alt+a Down ctrl+c
wait_selection clipboard "שלום.example" "the Hebrew alias was not copied as it is"
