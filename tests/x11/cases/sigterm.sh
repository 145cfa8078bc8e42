# SIGTERM ends Quolt through the clean exit with 143.
expect_ended_by TERM 143
