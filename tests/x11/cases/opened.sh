# The dialog as it opens, with the size its template gives in the dialog font.
#
# Worked out by hand for DejaVu Sans at 13 px, what fontconfig picks for the
# driver's font on Debian 12. Its 52 letters A-Z a-z advance
#   9+9+9+10+8+7+10+10+4+4+9+7+11+10+10+8+10+9+8+8+10+9+13+9+8+9 = 228
#   8+8+7+8+8+5+8+8+4+4+8+4+13+8+8+8+8+5+7+5+8+8+11+8+8+7      = 192
# pixels, 420 in all: an average of 420/52 = 8.08, so 8 pixels across per
# 4 dialog units; ascent 13 + descent 4 = 17 pixels down per 8 units.
# Template 102 is 205 by 173 units: 205*8/4 = 410 by 173*17/8 = 367.6,
# rounded up to whole pixels: 410 by 368.
font=$(fc-match -f '%{family[0]} %{pixelsize}\n' "MS Sans Serif,sans-serif:pixelsize=13")
[ "$font" = "DejaVu Sans 13" ] || fail "the size below is worked out for DejaVu Sans 13, the font is $font"
start
actual=$(xdotool getwindowgeometry "$main" | awk '/Geometry/ {print $2}')
[ "$actual" = "410x368" ] || fail "window is $actual, the template gives 410x368"
expect_window opened "$main"
