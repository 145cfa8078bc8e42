# Scale: 2
# At scale 2 the dialog keeps about its logical size (the font drawn at
# twice the pixels need not measure exactly twice: between 0.9 and 1.1 times
# 410x368, as under X11 at 192 dpi) and draws its own buffer at twice the
# pixels: text, edges and icons crisp, not a picture of scale 1 enlarged by
# the compositor.
start
geometry "$main"
[ "$WIDTH" -ge 369 ] && [ "$WIDTH" -le 451 ] && [ "$HEIGHT" -ge 331 ] && [ "$HEIGHT" -le 405 ] ||
    fail "at scale 2 the window is ${WIDTH}x$HEIGHT logical pixels, not about 410x368"
shoot "$main" "$work/shot.png"
[ "$(identify -format '%wx%h' "$work/shot.png")" = "$((WIDTH * 2))x$((HEIGHT * 2))" ] ||
    fail "at scale 2 the picture of a ${WIDTH}x$HEIGHT window is $(identify -format '%wx%h' "$work/shot.png")"
# A picture of scale 1 enlarged either repeats each pixel in a 2x2 block or
# blurs each edge over two pixels; one drawn at scale 2 has edges one pixel
# wide, and many steps from dark to light between neighbouring pixels (this
# dialog has about 1600 steps of more than 60 %, enlarged by blurring none).
convert "$work/shot.png" -sample 50% -sample 200% "$work/blocks.png"
[ "$(compare -metric AE "$work/shot.png" "$work/blocks.png" null: 2>&1)" -gt 2000 ] ||
    fail "the picture at scale 2 is one of scale 1 enlarged pixel by pixel"
steps=$(convert "$work/shot.png" -colorspace gray \( +clone -roll +1+0 \) -compose difference -composite \
    -threshold 60% -format "%[fx:round(mean*w*h)]" info:)
[ "$steps" -gt 1000 ] || fail "the picture at scale 2 has $steps sharp steps: one of scale 1 enlarged and blurred"
expect_window scale-2-opened "$main"
type_text "marks.quolt.test"
looked_up key Return
expect_window scale-2-scripts "$main"
