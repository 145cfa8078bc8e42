# The open dialog, its icon and its mask set, has nothing loaded that the
# program never calls: no libXcursor, which Xlib loads for a program's first
# bitmap unless the bitmap is made as NewBitmap makes it, and nothing of the
# terminal's.
start
maps=$(cat "/proc/$quolt_pid/maps") || fail "Quolt's mappings cannot be read"
for lib in libXcursor libXfixes libncurses libtinfo; do
    printf '%s\n' "$maps" | grep -q "/$lib" && fail "the open dialog has $lib loaded"
done
xdotool key Escape
wait_ended Esc
