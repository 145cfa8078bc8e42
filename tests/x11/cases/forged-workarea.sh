# Any client may set _NET_WORKAREA on the root window. Whatever it holds, the
# window is placed on the screen: values near the limits of 32 bits are kept
# to the screen, and a work area that is empty or outside the screen counts
# as none. Each row: the four cardinals, then the least left and top the
# window's frame may have.
command -v xprop >/dev/null 2>&1 || { echo "skipped: xprop is not installed" >&2; exit 77; }
while read -r ax ay aw ah left top; do
    xprop -root -f _NET_WORKAREA 32c -set _NET_WORKAREA "$ax, $ay, $aw, $ah" ||
        fail "xprop could not set _NET_WORKAREA"
    # xprop has ended, so the server holds the value before Quolt starts.
    start
    wait_until '[ -n "$(prop "$main" _NET_FRAME_EXTENTS 2>/dev/null)" ]' || fail "the window manager did not frame the window"
    geometry "$main"
    frame "$main"
    fx=$((X - FL)) fy=$((Y - FT)) fr=$((X + WIDTH + FR)) fb=$((Y + HEIGHT + FB))
    [ "$fx" -ge "$left" ] && [ "$fy" -ge "$top" ] && [ "$fr" -le 1024 ] && [ "$fb" -le 768 ] ||
        fail "with _NET_WORKAREA $ax $ay $aw $ah the window's frame is at $fx,$fy to $fr,$fb"
    kill "$quolt_pid"
    wait_count 0
done <<ROWS
2147483647 2147483647 2147483647 2147483647 0 0
4294967295 4294967295 4294967295 4294967295 0 0
2147483548 2147483548 100 100 0 0
0 0 0 0 0 0
0 0 4294967295 4294967295 0 0
100 120 2147483647 2147483647 100 120
4294967196 4294967196 200 200 0 0
ROWS
