# The CLIPBOARD selection: copy out of the query box, paste into it.
wait_clipboard() {
    wanted=$1
    wait_until '[ "$(xclip -o -selection clipboard 2>/dev/null)" = "$wanted" ]' || fail "$2"
}
start
xdotool type "files"
xdotool key Return
expect_window files "$main"
xdotool key ctrl+c
wait_clipboard files "copy did not reach the clipboard"
ours=$(owner CLIPBOARD)
# xclip answers one request and ends; the paste, asked without waiting, has
# then been sent to Quolt ahead of the keys that follow.
printf "many.quolt.test" | xclip -quiet -loops 1 -i -selection clipboard >/dev/null 2>&1 & xclip_pid=$!
pids="$pids $xclip_pid"
wait_until '[ "$(owner CLIPBOARD)" != "$ours" ]' || fail "xclip did not take the clipboard"
xdotool key ctrl+a ctrl+v
wait_until '! kill -0 "$xclip_pid" 2>/dev/null' || fail "Quolt did not ask for the clipboard"
xdotool key ctrl+a ctrl+c
wait_clipboard many.quolt.test "paste from the clipboard did not reach the query box"
