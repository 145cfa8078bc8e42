# A display named but the X11 module missing (the program and its terminal
# module alone in a folder): one sentence on why there is no window, then
# the terminal.
mkdir "$work/bin" && cp "$quolt" "$(dirname "$quolt")/quolt-tty.so" "$work/bin/" || fail "cannot copy the program"
quolt="$work/bin/quolt"
expect_terminal_instead_of_window "the driver quolt-x11.so is not installed"
