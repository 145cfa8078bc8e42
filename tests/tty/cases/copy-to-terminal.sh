# A cut or copy also reaches the terminal's own clipboard (OSC 52), which
# tmux takes as a paste buffer.
start_with_files
T set-option -s set-clipboard on
# After a lookup the query is selected: Shift+Delete cuts it.
T send-keys -t q S-DC
wait_for "[ "
i=0; until [ "$(T show-buffer 2>/dev/null)" = files ]; do
    i=$((i + 1)); [ $i -gt 300 ] && fail "the terminal's clipboard holds '$(T show-buffer 2>/dev/null)'"
    sleep 0.01
done
