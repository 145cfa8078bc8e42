# A press on the caption lets weston move the window with the pointer: after
# a drag the window lies as far from where it was as the pointer went, drawn
# as before, with the ground where it was.
start
geometry "$main"
x0=$X y0=$Y
shoot "$main" "$work/before.png"
point $((X + WIDTH / 2)) $((Y + 12))
xdotool mousedown 1 || fail "no press on the caption"
for step in 1 2 3 4; do drag_to $((X + WIDTH / 2 - 30 * step)) $((Y + 12 - 40 * step)); sleep 0.05; done
xdotool mouseup 1 || fail "no release"
wait_until '[ "$(place_of "$main")" = "$((x0 - 120)) $((y0 - 160)) $WIDTH $HEIGHT" ]' ||
    fail "after a drag by -120,-160 the window is at $(place_of "$main"), it was at $x0 $y0"
shoot "$main" "$work/after.png"
diff=$(compare -metric AE -fuzz 8% "$work/before.png" "$work/after.png" null: 2>&1)
[ "$diff" -le 150 ] 2>/dev/null || fail "the moved window is drawn otherwise, in $diff pixels (now: $(keep_failed "$work/after.png"))"
# Its old bottom right corner, which it left, shows the ground.
shoot_output "$work/output.png"
ground=$(pixel_at "$work/output.png" $((x0 + WIDTH - 10)) $((y0 + HEIGHT - 10)))
[ "$ground" = 64,64,64 ] || fail "where the window was is $ground, not the ground"
# The dialog still has the keyboard.
[ "$(focused)" = "$main" ] || fail "the moved dialog is not active"
key Escape
wait_ended "Esc after the move"
