# SIGTERM ends it cleanly too, with the status of its signal.
expect_ended_by TERM 143
refute_on_screen "Name or Address" "the dialog stayed after SIGTERM"
