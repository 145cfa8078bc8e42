# Text selected in the query box becomes the PRIMARY selection; a middle
# click drops PRIMARY into the box without touching the CLIPBOARD.
start
xdotool type "files"
xdotool key shift+Home
wait_until '[ "$(xclip -o -selection primary 2>/dev/null)" = files ]' || fail "the selection did not reach PRIMARY"
ours=$(owner PRIMARY)
printf "clip" | xclip -i -selection clipboard & pids="$pids $!"
# xclip answers one request and ends; the paste, asked without waiting, has
# then been sent to Quolt ahead of the keys that follow.
printf "many.quolt.test" | xclip -quiet -loops 1 -i -selection primary >/dev/null 2>&1 & xclip_pid=$!
pids="$pids $xclip_pid"
wait_until '[ "$(owner PRIMARY)" != "$ours" ]' || fail "xclip did not take PRIMARY"
geometry "$main"
# The query box's right half: the template places it at 73,20 117x13 dialog units.
xdotool mousemove $((X + WIDTH * 170 / 205)) $((Y + HEIGHT * 26 / 173)) click 2
wait_until '! kill -0 "$xclip_pid" 2>/dev/null' || fail "Quolt did not ask for PRIMARY"
xdotool key ctrl+a ctrl+c
wait_until '[ "$(xclip -o -selection clipboard 2>/dev/null)" = filesmany.quolt.test ]' ||
    fail "the box holds $(xclip -o -selection clipboard 2>/dev/null) after the middle click"
