# The caret moves with its window. After a lookup started from the command
# line the window manager may move the window to put its frame round it
# after the query box has painted; here the window is moved once more, 10
# pixels down, as a user dragging it would. A wheel over the address list
# then paints the window again without the query box: the strip between the
# Query group's top line and the box still holds the face colour alone (a
# caret left where the window was is a dark line there).
start files
wait_until '[ -n "$(prop "$main" _NET_FRAME_EXTENTS 2>/dev/null)" ]' || fail "the window manager did not frame the window"
wait_until '[ "$(xdotool getwindowfocus)" = "$main" ]' || fail "the window did not take the focus"
geometry "$main"
y0=$Y
# xdotool places the frame's corner.
frame "$main"
xdotool windowmove "$main" $((X - FL)) $((Y - FT + 10))
wait_until 'geometry "$main"; [ "$Y" = $((y0 + 10)) ]' || fail "the window did not move"
# The address list: 74,110 116x24 dialog units.
xdotool mousemove $((X + WIDTH * 130 / 205)) $((Y + HEIGHT * 120 / 173)) click 5
# The query box is at 73,20 117x13 dialog units, the group's top line at 10;
# the strip is 73,11 117x8.
strip="$((WIDTH * 117 / 205))x$((HEIGHT * 8 / 173))+$((WIDTH * 73 / 205))+$((HEIGHT * 11 / 173))"
colours() {
    import -window "$main" -crop "$strip" +repage "$work/strip.png" 2>/dev/null &&
        convert "$work/strip.png" -format %k info:
}
# A stray caret stays until something paints there: look for a second.
for i in 1 2 3 4 5 6 7 8 9 10; do
    n=$(colours) || fail "the strip could not be read"
    [ "$n" = 1 ] || { cp "$work/strip.png" /tmp/quolt-stray-caret.png; fail "the strip above the query box holds $n colours (shown: /tmp/quolt-stray-caret.png)"; }
    sleep 0.1
done
