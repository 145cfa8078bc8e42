# The dialog as it opens with a name on the command line: titled Quolt, with
# the desktop entry's application id, floated by the compositor at the size
# its template gives in the dialog font (410x368, as under X11: DejaVu Sans
# 13 px, worked out in tests/x11/cases/opened.sh), and the answer shown.
font=$(fc-match -f '%{family[0]} %{pixelsize}\n' "MS Sans Serif,sans-serif:pixelsize=13")
[ "$font" = "DejaVu Sans 13" ] || fail "the size below is worked out for DejaVu Sans 13, the font is $font"
start_with_answer localhost
[ "$(title "$main")" = Quolt ] || fail "the window's title is '$(title "$main")'"
# The tree is read by application id, which names the desktop entry (a
# window under another id is not counted).
[ -f "$here/../../data/$app_id.desktop" ] || fail "no desktop entry $app_id.desktop for the application id"
floating "$main" || fail "the compositor tiled the lookup dialog: it did not ask for a fixed size"
geometry "$main"
[ "${WIDTH}x$HEIGHT" = 410x368 ] || fail "the window is ${WIDTH}x$HEIGHT, the template gives 410x368"
[ "$(focused)" = "$main" ] || fail "the lookup dialog does not have the keyboard"
key alt+d Down ctrl+c   # the address list (its label's mnemonic), its first address copied
wait_selection clipboard 127.0.0.1 "the address list does not hold localhost's address"
expect_window localhost "$main"
key Escape
wait_ended Esc
