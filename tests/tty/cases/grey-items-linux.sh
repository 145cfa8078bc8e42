# The Linux console forbids underline and dim with colours (ncv): greyed
# items are black made bright by bold, the console's grey, and mnemonics
# take a colour of their own.
open_menu_on linux ""
for grey in "$(look_of Size 2)" "$(look_of Maximize 2)"; do
    [ "$grey" = "fg=0 bg=7 bold" ] || fail "a greyed item is not the console's grey: $grey"
done
case $(look_of Move 1) in "fg=0 "*|*ul*|*dim*) fail "the mnemonic of Move has no colour of its own: $(look_of Move 1)" ;; esac
T send-keys -t q Escape Escape
wait_for "EXIT=0"
