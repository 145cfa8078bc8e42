# The keys of xterm and its kin (st, kitty, tmux send its forms), as the
# xterm entry lists them.
expect_listed_keys xterm
