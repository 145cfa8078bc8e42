# The keys of GNU screen and tmux inside it, as the screen entry lists them.
expect_listed_keys screen
