# Xvfb dpi: 192
# With no Xft.dpi, the screen's physical size gives the density: a screen
# of 192 dpi shows the dialog as the Xft.dpi of 192 does.
start
expect_window dense-opened "$main"
