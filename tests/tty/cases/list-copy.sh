# Ctrl+Insert in a list copies its selected item, to the terminal's own
# clipboard too (Ctrl+C stays the interrupt).
start_with_files
T set-option -s set-clipboard on
T send-keys -t q Tab Tab Tab   # the official name, the aliases, the addresses
T send-keys -t q Down          # selects the first address
T send-keys -t q C-IC
i=0; until [ "$(T show-buffer 2>/dev/null)" = 10.20.0.1 ]; do
    i=$((i + 1)); [ $i -gt 300 ] && fail "the terminal's clipboard holds '$(T show-buffer 2>/dev/null)'"
    sleep 0.01
done
