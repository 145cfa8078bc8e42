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
printf "many.quolt.test" | xclip -i -selection clipboard & pids="$pids $!"
wait_clipboard many.quolt.test "xclip did not take the clipboard"
xdotool key ctrl+a ctrl+v ctrl+a ctrl+c
wait_clipboard many.quolt.test "paste from the clipboard did not reach the query box"
