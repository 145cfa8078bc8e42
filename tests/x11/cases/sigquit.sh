# SIGQUIT ends Quolt through the clean exit with 131.
expect_ended_by QUIT 131
