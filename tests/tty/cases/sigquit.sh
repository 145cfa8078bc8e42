# SIGQUIT ends it through the clean exit with 131, not with a core dump and
# the terminal left in the program's modes.
expect_ended_by QUIT 131
