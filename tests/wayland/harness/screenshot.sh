# grim takes a window's rectangle from the tree in the output's own pixels:
# at scale 2 twice its logical size, at 1.5 one and a half times.
start_client org.freedesktop.weston.eventdemo weston-eventdemo
for s in 1 2 1.5; do
    swaymsg -q output HEADLESS-1 scale "$s" || fail "no scale $s"
    wait_until '[ "$(output_scale)" = "$s" ]' || fail "the output's scale is $(output_scale), not $s"
    shoot "$client" "$work/shot.png" org.freedesktop.weston.eventdemo
    size=$(identify -format '%wx%h' "$work/shot.png")
    wanted=$(awk -v s="$s" -v w="$WIDTH" -v h="$HEIGHT" 'BEGIN {printf "%dx%d", w * s + 0.5, h * s + 0.5}')
    [ "$size" = "$wanted" ] || fail "at scale $s the picture of a ${WIDTH}x$HEIGHT window is $size, not $wanted"
    # Not a blank picture: the client drew its window in it.
    colours=$(convert "$work/shot.png" -format '%k' info:)
    [ "$colours" -gt 1 ] || fail "at scale $s the window's picture has $colours colour"
done
