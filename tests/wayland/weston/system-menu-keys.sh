# Alt+Space, typed as a user types it (Alt down, Space down and up, Alt up),
# opens the system menu under weston too; its mnemonic C then closes it and
# ends Quolt. Weston grants a popup's grab only for the latest serial of the
# keyboard's events, which the release of Alt renews.
start
key alt+space
wait_until '[ -n "$(popups)" ]' || fail "Alt+Space opened no menu"
sleep 0.3
[ -n "$(popups)" ] || fail "the menu Alt+Space opened was closed at once"
key c
wait_ended "the system menu's Close chosen by its mnemonic"
