# Scale: 1.5
# At scale 1.5 the dialog keeps its logical size; sway 1.7 has no fractional
# scale for clients, so the dialog draws at 2 and the compositor scales the
# picture down to one and a half times: the right size, with its text drawn
# from a buffer at twice the pixels.
start
geometry "$main"
[ "${WIDTH}x$HEIGHT" = 410x368 ] || fail "at scale 1.5 the window is ${WIDTH}x$HEIGHT logical pixels, not 410x368"
shoot "$main" "$work/shot.png"
[ "$(identify -format '%wx%h' "$work/shot.png")" = 615x552 ] || fail "at scale 1.5 the picture is $(identify -format '%wx%h' "$work/shot.png"), not 615x552"
expect_window scale-1.5-opened "$main"
