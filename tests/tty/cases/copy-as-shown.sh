# What is copied is the text as shown: an alias that would end a shell's
# bracketed paste and hide a character is shown escaped, and Ctrl+Insert
# copies that escaped form to the terminal's clipboard, never its raw bytes.
start
T set-option -s set-clipboard on
T send-keys -t q "paste.quolt.test" Enter
shown='\x1B[201~touch\u200Bpwned\xFF'
wait_for "$shown"
T send-keys -t q Tab Tab   # the official name, then the aliases
T send-keys -t q Down      # selects the alias
T send-keys -t q C-IC
i=0; until T show-buffer >/dev/null 2>&1; do
    i=$((i + 1)); [ $i -gt 300 ] && fail "the copy did not reach the terminal's clipboard"
    sleep 0.01
done
[ "$(T show-buffer)" = "$shown" ] || fail "the terminal's clipboard holds '$(T show-buffer | od -c | head -n 3)'"
