# The keys of urxvt, which are not xterm's (Esc [ 7 $ for Shift+Home), as
# the rxvt-unicode entry lists them.
expect_listed_keys rxvt-unicode
