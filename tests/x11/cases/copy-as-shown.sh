# What leaves Quolt through CLIPBOARD or PRIMARY is the text as shown: an
# alias that would end a shell's bracketed paste and hide a character is
# copied escaped, and so is a selection of raw bytes pasted into the box.
shown='\x1B[201~touch\u200Bpwned\xFF'
start paste.quolt.test
xdotool key Tab Tab Down ctrl+c   # the aliases list, its alias, copied
wait_until '[ "$(xclip -o -selection clipboard 2>/dev/null)" = "$shown" ]' ||
    fail "CLIPBOARD holds $(xclip -o -selection clipboard 2>/dev/null | od -c | head -n 2)"
printf '\033[201~touch\342\200\213pwned\377' | xclip -i -selection clipboard & pids="$pids $!"
wait_until '[ "$(xclip -o -selection clipboard 2>/dev/null | od -An -c | head -c 8)" = " 033   [" ]' || fail "xclip did not take the clipboard"
# Back to the query box, its text replaced by the raw bytes, then selected
# (Shift+Home keeps the old text selected until the paste replaces it).
xdotool key shift+Tab shift+Tab ctrl+a ctrl+v
wait_until 'xdotool key shift+Home; [ "$(xclip -o -selection primary 2>/dev/null)" = "$shown" ]' ||
    fail "PRIMARY holds $(xclip -o -selection primary 2>/dev/null | od -c | head -n 2)"
xdotool key ctrl+c
wait_until '[ "$(xclip -o -selection clipboard 2>/dev/null)" = "$shown" ]' ||
    fail "CLIPBOARD holds $(xclip -o -selection clipboard 2>/dev/null | od -c | head -n 2) after a copy from the box"
