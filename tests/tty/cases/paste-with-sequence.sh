# A paste holding the start of a mouse report ends at its end marker: the
# text reaches the query box and later keys still work.
start
wait_for "Name or Address"
T set-buffer -b clip "$(printf 'ab\033[Mc')"
T paste-buffer -p -b clip -t q
wait_for '[ab\x1B[Mc'
T send-keys -t q Escape
wait_for "EXIT=0"
