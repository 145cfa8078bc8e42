# The output's scale changed while the dialog shows (its mode with it, so
# that it stays 1024x768 logical pixels and the dialog where it was): the
# dialog draws itself anew at the new scale, crisp (as wayland.scale-2
# tells it), and back again.
start
shoot "$main" "$work/one.png"
swaymsg -q output HEADLESS-1 resolution 2048x1536 scale 2 || fail "no scale 2"
sharp() {
    shoot "$main" "$work/two.png" &&
    geometry "$main" && [ "$(identify -format '%wx%h' "$work/two.png")" = "$((WIDTH * 2))x$((HEIGHT * 2))" ] &&
    convert "$work/two.png" -sample 50% -sample 200% "$work/blocks.png" &&
    [ "$(compare -metric AE "$work/two.png" "$work/blocks.png" null: 2>&1)" -gt 2000 ] &&
    [ "$(convert "$work/two.png" -colorspace gray \( +clone -roll +1+0 \) -compose difference -composite \
        -threshold 60% -format "%[fx:round(mean*w*h)]" info:)" -gt 1000 ]
}
wait_until sharp 5 || fail "at scale 2 the dialog was not drawn anew at twice the pixels"
swaymsg -q output HEADLESS-1 resolution 1024x768 scale 1 || fail "no scale 1"
wait_until 'shoot "$main" "$work/back.png" && [ "$(compare -metric AE -fuzz 8% "$work/one.png" "$work/back.png" null: 2>&1)" -le 150 ]' 5 ||
    fail "back at scale 1 the dialog is not drawn as it was (shown: $(keep_failed "$work/back.png"))"
