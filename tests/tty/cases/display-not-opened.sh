# A display that cannot be opened: one sentence on why there is no window,
# then the dialog in the terminal.
expect_terminal_instead_of_window "the X display :999 cannot be opened"
