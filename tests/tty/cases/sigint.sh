# SIGINT ends it through the clean exit with 130.
expect_ended_by INT 130
