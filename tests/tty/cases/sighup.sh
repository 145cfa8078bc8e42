# SIGHUP ends it through the clean exit with 129.
expect_ended_by HUP 129
