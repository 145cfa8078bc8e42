# A middle click drops PRIMARY into the query box and is no copy: the
# CLIPBOARD another program owns stays as it was.
start
printf "clip" | xclip -i -selection clipboard & pids="$pids $!"
printf "files" | xclip -i -selection primary & pids="$pids $!"
wait_until '[ "$(xclip -o -selection primary 2>/dev/null)" = files ]' || fail "xclip did not take PRIMARY"
wait_until '[ "$(xclip -o -selection clipboard 2>/dev/null)" = clip ]' || fail "xclip did not take CLIPBOARD"
geometry "$main"
# The query box: 73,20 117x13 dialog units.
xdotool mousemove $((X + WIDTH * 170 / 205)) $((Y + HEIGHT * 26 / 173)) click 2
# Selected, the box's text becomes Quolt's PRIMARY: the paste landed.
xdotool key shift+Home
wait_until '[ "$(xclip -o -selection primary 2>/dev/null)" = files ] && [ "$(prop root _NET_ACTIVE_WINDOW)" != "" ]' || fail "the middle click did not paste"
wait_until '[ "$(xdotool getwindowfocus)" = "$main" ]' || fail "Quolt lost the focus"
[ "$(xclip -o -selection clipboard 2>/dev/null)" = clip ] ||
    fail "CLIPBOARD holds '$(xclip -o -selection clipboard 2>/dev/null)' after the middle click"
