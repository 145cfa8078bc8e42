# The desktop entry's StartupWMClass is the class of Quolt's windows
# (WM_CLASS: the instance name, then the class), so a desktop ties the
# windows to the entry that started them.
entry="$here/../../data/org.quolt.Quolt.desktop"
wanted=$(sed -n 's/^StartupWMClass=//p' "$entry")
[ -n "$wanted" ] || fail "the desktop entry names no StartupWMClass"
start
set -- $(prop "$main" WM_CLASS)
class=${2:-}
[ "$class" = "$wanted" ] || fail "the window's class is '$class', the desktop entry's StartupWMClass '$wanted'"
xdotool key Escape
wait_ended "Esc"
