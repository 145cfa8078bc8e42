# Without colours greyed items are dim where the entry has it, and their
# mnemonics are left unmarked, so they differ from enabled items even where
# dim shows as normal text.
open_menu_on xterm-256color NO_COLOR=1
[ "$(look_of Size 2)" = "fg=default bg=default dim" ] || fail "a greyed item is not dim: $(look_of Size 2)"
[ "$(look_of Size 1)" = "fg=default bg=default dim" ] || fail "a greyed item's mnemonic is marked: $(look_of Size 1)"
[ "$(look_of Move 1)" = "fg=default bg=default ul" ] || fail "the mnemonic of Move is not underlined: $(look_of Move 1)"
T send-keys -t q Escape Escape
wait_for "EXIT=0"
