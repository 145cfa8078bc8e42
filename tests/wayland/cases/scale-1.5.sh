# Scale: 1.5
# At scale 1.5 the dialog keeps about its logical size (between 0.9 and 1.1
# times 410x368); sway 1.7 offers clients no fractional scale, so the dialog
# draws at 2 and the compositor scales the picture down to one and a half
# times its logical size.
start
geometry "$main"
[ "$WIDTH" -ge 369 ] && [ "$WIDTH" -le 451 ] && [ "$HEIGHT" -ge 331 ] && [ "$HEIGHT" -le 405 ] ||
    fail "at scale 1.5 the window is ${WIDTH}x$HEIGHT logical pixels, not about 410x368"
shoot "$main" "$work/shot.png"
wanted=$(awk -v w="$WIDTH" -v h="$HEIGHT" 'BEGIN {printf "%dx%d", w * 1.5 + 0.5, h * 1.5 + 0.5}')
[ "$(identify -format '%wx%h' "$work/shot.png")" = "$wanted" ] ||
    fail "at scale 1.5 the picture of a ${WIDTH}x$HEIGHT window is $(identify -format '%wx%h' "$work/shot.png"), not $wanted"
expect_window scale-1.5-opened "$main"
