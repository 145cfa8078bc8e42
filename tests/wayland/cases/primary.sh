# The primary selection: text selected in the query box is offered as it;
# a middle click in the box pastes another client's primary selection there,
# leaving the clipboard alone.
start
type_text "files"
key shift+Home
wait_selection primary files "the selected text did not reach the primary selection"
offer clipboard "clip"
offer primary "many.quolt.test"
# The query box's right half: 73,20 117x13 dialog units.
unit_point "$main" 170 26 205 173
click "$PX" "$PY" 2
# The paste arrives when the other client has sent it: the box's text,
# selected, is read back through the primary selection until it is there.
wait_until 'key alt+n ctrl+a; [ "$(selection primary)" = filesmany.quolt.test ]' 5 ||
    fail "the middle click did not paste the primary selection at the end of the box (it holds $(selection primary))"
[ "$(selection clipboard)" = clip ] || fail "the middle click changed the clipboard to $(selection clipboard)"
