# wl-copy and wl-paste reach the compositor's clipboard and primary
# selection, which stay apart.
offer clipboard "from the clipboard"
offer primary "from the primary selection"
[ "$(selection clipboard)" = "from the clipboard" ] || fail "the primary selection replaced the clipboard"
offer clipboard "again"
[ "$(selection primary)" = "from the primary selection" ] || fail "the clipboard replaced the primary selection"
