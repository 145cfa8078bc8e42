# Greyed menu items are grey on a terminal with colours: bright black, where
# dim alone would look like normal text; mnemonics underlined.
open_menu_on xterm-256color ""
for grey in "$(look_of Size 2)" "$(look_of Maximize 2)"; do
    case $grey in "fg=8 bg=7"*) ;; *) fail "a greyed item is not grey: $grey" ;; esac
done
case $(look_of Move 1) in *ul*) ;; *) fail "the mnemonic of Move is not underlined: $(look_of Move 1)" ;; esac
T send-keys -t q Escape Escape
wait_for "EXIT=0"
