# The dialog as it opens where the compositor frames nothing: the frame
# Quolt draws itself around the template's 410x368 (see the sway case
# opened): a 3-pixel edge and a caption, 25 pixels with the edge, holding the
# system-menu box, the title and the minimise box; drawn active (the
# caption navy) while the dialog has the keyboard, as the reference shows.
start
[ "$(title "$main")" = Quolt ] || fail "the window's title is '$(title "$main")'"
geometry "$main"
[ "${WIDTH}x$HEIGHT" = 416x396 ] || fail "the framed window is ${WIDTH}x$HEIGHT, not 410x368 and its frame"
[ "$(focused)" = "$main" ] || fail "the dialog is not drawn active (caption $(caption_colour "$main"))"
expect_window opened "$main"
# Keys typed go to the query box, through weston.
type_text "abc"
key ctrl+a
expect_window typed "$main"
key Escape
wait_ended Esc
