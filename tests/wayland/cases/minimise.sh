# Minimize from the system menu asks the compositor to minimise the dialog.
# sway has no minimised state and keeps the window where it was: the dialog
# is not lost, keeps the keyboard and goes on answering.
start
open_system_menu
key n
# The request is one the compositor may ignore; give it the time to act.
wait_until '[ "$(count)" -eq 1 ] && [ "$(focused)" = "$main" ]' || fail "after Minimize the dialog is gone or lost the keyboard"
type_text "files"
looked_up key Return
key alt+d Down ctrl+c
wait_selection clipboard 10.20.0.1 "the dialog did not answer after Minimize"
key alt+F4
wait_ended "Alt+F4"
