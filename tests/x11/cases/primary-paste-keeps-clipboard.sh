# A middle click drops PRIMARY into the query box and is no copy: the
# CLIPBOARD another program owns stays as it was.
start
printf "clip" | xclip -i -selection clipboard & pids="$pids $!"
printf "files" | xclip -quiet -i -selection primary >/dev/null 2>&1 & xclip_pid=$!
pids="$pids $xclip_pid"
wait_until '[ "$(xclip -o -selection primary 2>/dev/null)" = files ]' || fail "xclip did not take PRIMARY"
wait_until '[ "$(xclip -o -selection clipboard 2>/dev/null)" = clip ]' || fail "xclip did not take CLIPBOARD"
geometry "$main"
# The query box: 73,20 117x13 dialog units.
xdotool mousemove $((X + WIDTH * 170 / 205)) $((Y + HEIGHT * 26 / 173)) click 2
# Once the paste has landed, Shift+Home selects it and Quolt takes PRIMARY
# with it: xclip, losing PRIMARY, ends.
wait_until 'xdotool key shift+Home; ! kill -0 "$xclip_pid" 2>/dev/null' || fail "the middle click did not paste"
[ "$(xclip -o -selection primary 2>/dev/null)" = files ] || fail "PRIMARY holds $(xclip -o -selection primary 2>/dev/null)"
[ "$(xclip -o -selection clipboard 2>/dev/null)" = clip ] ||
    fail "CLIPBOARD holds '$(xclip -o -selection clipboard 2>/dev/null)' after the middle click"
