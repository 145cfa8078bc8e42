# A copy reaches the terminal's clipboard in one OSC 52 sequence of at most
# 100000 bytes, the most terminals take: a query box full of control bytes,
# each shown as four characters, is copied as far as that goes.
start
T set-option -s set-clipboard on
wait_for "Name or Address"
python3 -c 'import sys; sys.stdout.write("\x01" * 32767)' > "$work/paste"
T load-buffer -b controls "$work/paste"
T paste-buffer -p -d -b controls -t q
wait_for '\x01\x01'
T send-keys -t q C-a S-DC
i=0; until T show-buffer >/dev/null 2>&1; do
    i=$((i + 1)); [ $i -gt 300 ] && fail "the cut did not reach the terminal's clipboard"
    sleep 0.01
done
T save-buffer "$work/copied"
size=$(wc -c < "$work/copied")
# The sequence's 8 bytes around the text's base64 (4 bytes for each 3).
[ "$size" -le $(( (100000 - 8) / 4 * 3 )) ] || fail "a copy of $size bytes was sent"
[ "$size" -gt 60000 ] || fail "only $size bytes were copied"
python3 -c 'import sys; t = open(sys.argv[1]).read(); sys.exit(t != "\\x01" * (len(t) // 4) + "\\x01"[:len(t) % 4])' "$work/copied" ||
    fail "the copy is not the text as shown: $(head -c 40 "$work/copied")"
