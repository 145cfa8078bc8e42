# A name typed and resolved with Return, and another with Resolve's
# mnemonic, all through weston's keyboard: the answers reach the lists, and
# the dialog is active again after each.
start
type_text "files"
key Return
expect_window files "$main"
[ "$(count)" -eq 1 ] && [ "$(focused)" = "$main" ] || fail "after the answer the dialog is not alone and active"
# Inside its frame the dialog is drawn as where the compositor frames it
# (sway's reference of the same answer).
shoot "$main" "$work/framed.png"
convert "$work/framed.png" -crop 410x368+3+25 +repage "$work/inside.png"
diff=$(compare -metric AE -fuzz 8% "$screens/files.png" "$work/inside.png" null: 2>&1)
[ "$diff" -le 150 ] 2>/dev/null || fail "inside its frame the dialog differs from sway's files.png in $diff pixels"
key alt+n ctrl+a
type_text "many.quolt.test"
key alt+r
expect_window many "$main"
[ "$(focused)" = "$main" ] || fail "after the second answer the dialog is not active"
