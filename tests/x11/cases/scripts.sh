# Names in other scripts: an alias with stacked accents, a CJK one that the
# dialog font lacks (drawn with the first installed font that has it), an
# Arabic one, read right to left with its letters joined and its mark placed
# by HarfBuzz, and a Hebrew one, its letters right to left before the
# left-to-right rest of the name.
fc-list ':charset=4e2d' family | grep -q . || fail "no installed font has CJK ideographs"
start
# FriBidi, HarfBuzz and the fallback font are loaded once a text needs them.
mapped() { grep -q "$1" "/proc/$quolt_pid/maps"; }
mapped libfribidi && fail "FriBidi was loaded at start-up"
mapped libharfbuzz && fail "HarfBuzz was loaded at start-up"
mapped wqy-microhei && fail "the CJK font was loaded at start-up"
xdotool type "marks.quolt.test"
xdotool key Return
expect_window scripts-list "$main"
mapped libfribidi || fail "FriBidi was not loaded for the Arabic alias"
mapped libharfbuzz || fail "HarfBuzz was not loaded to join the Arabic alias"
mapped wqy-microhei || fail "the CJK font was not loaded for the CJK alias"
xdotool key ctrl+a
xdotool type "hebrew.quolt.test"
xdotool key Return
expect_window scripts-hebrew "$main"
# Pasted, the CJK name is drawn in the query box with the same fallback font
# that measures it, so the caret stands right after its last letter. (Typed
# by xdotool, a character missing from the keymap can be lost: it gives a key
# the character and takes it back before a slow client has read it.)
printf "中文.example" | xclip -i -selection clipboard & pids="$pids $!"
wait_until '[ "$(xclip -o -selection clipboard 2>/dev/null)" = "中文.example" ]' || fail "xclip did not take the clipboard"
xdotool key ctrl+v
geometry "$main"
# The query box: 73,20 117x13 dialog units.
crop="$((WIDTH * 117 / 205))x$((HEIGHT * 13 / 173))+$((WIDTH * 73 / 205))+$((HEIGHT * 20 / 173))"
if [ "$record" = "--record" ]; then
    sleep 0.5; import -window "$main" -crop "$crop" +repage "$screens/scripts-typed.png"
else
    # A caret a single pixel to the side differs in a dozen pixels.
    wait_until 'import -window "$main" -crop "$crop" +repage "$work/box.png" &&
        [ "$(compare -metric AE -fuzz 8% "$screens/scripts-typed.png" "$work/box.png" null: 2>&1)" -le 3 ]' ||
        fail "the typed name differs (shown: $(keep_failed "$work/box.png" scripts-typed.png))"
fi
