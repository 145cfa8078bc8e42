# What every top-level window tells the window manager in WM_HINTS: it takes
# the keyboard, opens normal, shows the program's icon (pixmap and mask)
# and belongs to one group, led by a window that is none of them; its icon
# name is its title.
group=
check_hints() {
    wid=$1 what=$2
    set -- $(prop "$wid" WM_HINTS)
    [ $# -eq 9 ] || fail "$what has no WM_HINTS ($*)"
    flags=$1 input=$2 state=$3 pixmap=$4 mask=$8 leader=$9
    for bit in 1:input 2:state 4:icon 32:mask 64:group; do
        [ $((flags & ${bit%%:*})) -ne 0 ] || fail "$what's WM_HINTS have no ${bit#*:} (flags $flags)"
    done
    [ "$input" = 1 ] && [ "$state" = 1 ] || fail "$what's WM_HINTS say input $input, state $state"
    [ "$pixmap" != 0 ] && [ "$mask" != 0 ] || fail "$what's icon is pixmap $pixmap, mask $mask"
    [ "$leader" != "$wid" ] || fail "$what leads its own group"
    [ -z "$group" ] || [ "$leader" = "$group" ] || fail "$what is in group $leader, not $group"
    group=$leader
    [ -n "$(prop "$wid" WM_NAME)" ] && [ "$(prop "$wid" WM_ICON_NAME)" = "$(prop "$wid" WM_NAME)" ] || fail "$what's icon name is \"$(prop "$wid" WM_ICON_NAME)\""
    [ "$(prop "$wid" _NET_WM_ICON_NAME)" = "$(prop "$wid" _NET_WM_NAME)" ] || fail "$what's _NET_WM_ICON_NAME is \"$(prop "$wid" _NET_WM_ICON_NAME)\""
    [ -n "$(prop "$wid" _NET_WM_ICON)" ] || fail "$what has no _NET_WM_ICON"
}
start
check_hints "$main" "the lookup dialog"
start_silent_server
xdotool type "hang.slow.test"
xdotool key Return
wait_count 2
check_hints "$(focused)" "the querying dialog"
xdotool key Return
wait_count 1
xdotool key ctrl+a
xdotool type "nowhere.quolt.test"
xdotool key Return
wait_count 3
check_hints "$(focused)" "the message box"
[ "$(prop "$group" WM_CLASS)" = "$(prop "$main" WM_CLASS)" ] || fail "the group's leader is not the program's"
xdotool key Return
wait_count 1
