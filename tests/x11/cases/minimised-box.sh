# A message box offers no minimise or maximise to the window manager; when
# the window manager minimises and restores it anyway, it takes Return again.
start
xdotool type "nowhere.quolt.test"
xdotool key Return
wait_count 3
box=$(focused)
# Motif functions: move and close only. The window manager may still offer
# minimise (openbox does, for a transient), never maximise.
set -- $(prop "$box" _MOTIF_WM_HINTS)
[ $(($1 & 1)) = 1 ] && [ $(($2 & 8 | $2 & 16)) = 0 ] || fail "the box's Motif functions are $2"
case $(prop "$box" _NET_WM_ALLOWED_ACTIONS) in *MAXIMIZE*) fail "the box can be maximised";; esac
prop "$box" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_DIALOG || fail "the box is not a dialog window"
xdotool windowminimize "$box"
wait_until '[ "$(count)" -lt 3 ]' || fail "the window manager did not minimise the box"
xdotool windowactivate "$box" 2>/dev/null || xdotool windowmap "$box"
wait_count 3
wait_until '[ "$(focused)" = "$box" ]' || fail "the restored box has no keyboard (focus $(focused))"
xdotool key Return
wait_count 1
