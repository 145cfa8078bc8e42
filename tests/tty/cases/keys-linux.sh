# The keys of the Linux console (Esc Tab for Shift+Tab), as the linux
# entry lists them.
expect_listed_keys linux
