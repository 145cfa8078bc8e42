# The dialog as it opens, with the size the template gives for the font in use.
start
expected=$("$dialog_size" 205 173)
actual=$(xdotool getwindowgeometry "$main" | awk '/Geometry/ {print $2}')
[ "$expected" = "$actual" ] || fail "window is $actual, the template gives $expected"
expect_window opened "$main"
