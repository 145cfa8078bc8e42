# A lookup on a silent server: the querying dialog opens over the lookup
# dialog with the keyboard, and Cancel, by Return and by a click, takes it
# away at once, giving the keyboard back. The namespace's resolver gives up
# on a silent server after a second, less than these steps may take on a
# busy machine: this lookup waits longer.
export RES_OPTIONS="timeout:30 attempts:1"
start_silent_server
start
type_text "hang.slow.test"
key Return
wait_count 2
querying=$(focused)
[ -n "$querying" ] && [ "$querying" != "$main" ] || fail "the querying dialog does not have the keyboard"
[ "$(title "$querying")" = Quolt ] || fail "the querying dialog's title is '$(title "$querying")'"
floating "$querying" || fail "the compositor tiled the querying dialog"
expect_window querying "$querying"
key Return
wait_count 1
wait_until '[ "$(focused)" = "$main" ]' || fail "the lookup dialog did not get the keyboard back"
# Again, and Cancel clicked: 81,45 50x14 dialog units of 217x65.
key Return
wait_count 2
querying=$(focused)
unit_point "$querying" 106 52 217 65
click "$PX" "$PY"
wait_count 1
wait_until '[ "$(focused)" = "$main" ]' || fail "the lookup dialog did not get the keyboard back after the click"
