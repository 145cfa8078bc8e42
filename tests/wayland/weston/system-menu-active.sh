# The dialog whose system menu is open stays the active window: its caption
# is drawn active while the menu is shown, and after the menu is closed.
# Weston tells the dialog of no change (it stays activated and keeps the
# keyboard's focus while the menu has the grab).
start
geometry "$main"
click $((X + 11)) $((Y + 12))
wait_until '[ -n "$(popups)" ]' || fail "a click on the system-menu box opened no menu"
wait_until '[ "$(focused)" = "$main" ]' ||
    fail "with its system menu open the dialog's caption is drawn $(caption_colour "$main"), not active"
key Escape
wait_until '[ -z "$(popups)" ] && [ "$(focused)" = "$main" ]' || fail "after Esc on the menu the dialog is not drawn active"
