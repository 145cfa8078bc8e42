# Started with a name: its entry from the hosts file.
start_with_files
expect_screen started-with-name
