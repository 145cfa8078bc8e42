# SIGHUP ends Quolt through the clean exit with 129.
expect_ended_by HUP 129
