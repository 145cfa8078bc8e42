# Scale: 2
# At scale 2 the dialog keeps its logical size and draws its own buffer at
# twice the pixels: text, edges and icons crisp at twice their size, not a
# picture of scale 1 enlarged by the compositor.
start
geometry "$main"
[ "${WIDTH}x$HEIGHT" = 410x368 ] || fail "at scale 2 the window is ${WIDTH}x$HEIGHT logical pixels, not 410x368"
shoot "$main" "$work/shot.png"
[ "$(identify -format '%wx%h' "$work/shot.png")" = 820x736 ] || fail "at scale 2 the picture is not 820x736"
# An enlarged picture repeats each pixel of scale 1 in a 2x2 block, or
# blurs it; one drawn at scale 2 has edges one pixel wide.
convert "$work/shot.png" -sample 50% -sample 200% "$work/blocks.png"
[ "$(compare -metric AE "$work/shot.png" "$work/blocks.png" null: 2>&1)" -gt 2000 ] ||
    fail "the picture at scale 2 is one of scale 1 enlarged"
expect_window scale-2-opened "$main"
type_text "marks.quolt.test"
looked_up key Return
expect_window scale-2-scripts "$main"
