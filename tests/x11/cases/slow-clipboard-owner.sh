# A CLIPBOARD owner that does not answer holds nothing up: after Ctrl+V the
# keys typed land at once (they select what they typed, making it PRIMARY)
# while the owner still holds the request; when it answers, the paste lands
# over that selection.
start
slow_owner CLIPBOARD "pasted"
xdotool key ctrl+v
xdotool type "files"
xdotool key shift+Home
wait_until '[ "$(xclip -o -selection primary 2>/dev/null)" = files ]' ||
    fail "the keys typed after Ctrl+V did not land while the owner was silent"
kill -USR1 "$slow_pid"
# Shift+Home again keeps "files" selected until the paste replaces it.
wait_until 'xdotool key shift+Home; [ "$(xclip -o -selection primary 2>/dev/null)" = pasted ]' ||
    fail "the query box holds $(xclip -o -selection primary 2>/dev/null) once the owner answered"
