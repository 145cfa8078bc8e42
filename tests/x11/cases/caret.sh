# While the querying dialog is up, the disabled lookup dialog shows no caret
# in its query box: the box, cut out of the window, matches its reference to
# the pixel (a caret is a line of a dozen pixels).
start_silent_server
start
xdotool type "hang.slow.test"
xdotool key Return
wait_count 2
geometry "$main"
# The query box: 73,20 117x13 dialog units.
crop="$((WIDTH * 117 / 205))x$((HEIGHT * 13 / 173))+$((WIDTH * 73 / 205))+$((HEIGHT * 20 / 173))"
if [ "$record" = "--record" ]; then
    sleep 0.5; import -window "$main" -crop "$crop" +repage "$screens/query-box-disabled.png"
else
    sleep 0.3
    import -window "$main" -crop "$crop" +repage "$work/box.png"
    diff=$(compare -metric AE -fuzz 8% "$screens/query-box-disabled.png" "$work/box.png" null: 2>&1)
    [ "$diff" = 0 ] || fail "the query box differs in $diff pixels (shown: $(keep_failed "$work/box.png" caret-box.png))"
fi
xdotool key Return
wait_count 1
