# Cancel on a silent server closes the querying dialog at once.
start_with_files
cancel_slow_lookup --screen
expect_screen cancelled
