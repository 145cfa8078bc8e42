# Scale: 2
# At scale 2 the frame Quolt draws is drawn at twice the pixels around the
# dialog as it is where the compositor frames it (sway's reference
# scale-2-opened.png), its parts where a press finds them: the system-menu
# box opens the menu.
start
geometry "$main"
shoot "$main" "$work/framed.png"
[ "$(identify -format '%wx%h' "$work/framed.png")" = "$((WIDTH * 2))x$((HEIGHT * 2))" ] ||
    fail "the picture of a ${WIDTH}x$HEIGHT window at scale 2 is $(identify -format '%wx%h' "$work/framed.png")"
set -- $(identify -format '%w %h' "$screens/scale-2-opened.png")
inner_w=$1 inner_h=$2
# Edges of 3 logical pixels; the caption holds a line of the font drawn at
# twice the pixels, which need not measure twice the line at scale 1.
top=$((HEIGHT * 2 - inner_h - 6))
[ $((WIDTH * 2 - inner_w)) = 12 ] && [ "$top" -ge 44 ] && [ "$top" -le 60 ] ||
    fail "the frame around the dialog's ${inner_w}x$inner_h pixels is not 6-pixel edges and a caption of about 50 pixels (${WIDTH}x$HEIGHT)"
convert "$work/framed.png" -crop "${inner_w}x$inner_h+6+$top" +repage "$work/inside.png"
diff=$(compare -metric AE -fuzz 8% "$screens/scale-2-opened.png" "$work/inside.png" null: 2>&1)
[ "$diff" -le 300 ] 2>/dev/null ||
    fail "inside its frame the dialog differs from sway's scale-2-opened.png in $diff pixels (shown: $(keep_failed "$work/framed.png"))"
[ "$(focused)" = "$main" ] || fail "the dialog is not drawn active (caption $(caption_colour "$main"))"
expect_window scale-2-opened "$main"
click $((X + 11)) $((Y + 12))
wait_until '[ -n "$(popups)" ]' || fail "a click on the system-menu box at scale 2 opened no menu"
key Escape
wait_until '[ -z "$(popups)" ]' || fail "Esc left the menu open"
key Escape
wait_ended Esc
