# A lookup answered while the querying dialog is still held back writes only
# the result cells that changed: neither that dialog nor the lookup dialog's
# frame (made inactive by it, then active again) reaches the terminal.
start_with_files
T send-keys -t q "many.quolt.test"
wait_for "many.quolt.test"
out="$work/lookup.out"
# Under load the answer may come after the hold, and the querying dialog is
# then shown as it must be; such a try says nothing, and is made again.
tries=0
while :; do
    tries=$((tries + 1))
    : > "$out"
    T pipe-pane -o -t q "cat >> '$out'"
    T send-keys -t q Enter
    i=0
    until grep -qF "10.30.0.4" "$out"; do
        i=$((i + 1)); [ $i -gt 500 ] && fail "the answer was not written"
        sleep 0.01
    done
    # Until the output has been still for a while.
    size=-1
    while [ "$(wc -c < "$out")" != "$size" ]; do size=$(wc -c < "$out"); sleep 0.1; done
    T pipe-pane -t q
    grep -qF "Querying" "$out" || break
    [ $tries -ge 5 ] && fail "every try was answered after the querying dialog was shown"
    T send-keys -t q "many.quolt.test"
    sleep 0.1
done
grep -qF "═" "$out" && fail "the frame was written again ($(wc -c < "$out") bytes)"
grep -qF "║" "$out" && fail "the frame was written again ($(wc -c < "$out") bytes)"
expect_screen several-addresses
T send-keys -t q Escape
wait_for "EXIT=0"
