# A 20 MiB paste fills the query box to what it holds and no further, and is
# no copy: nothing goes back to the terminal's clipboard. What Quolt writes
# to the terminal (its written bytes) and its peak memory stay small, since
# the rest of the paste is let go as it comes.
start
T set-option -s set-clipboard on
wait_for "Name or Address"
pid=$(program_pid)
field() { sed -n "s/^$1:[[:space:]]*\([0-9]*\).*/\1/p" "/proc/$pid/$2"; }
written=$(field wchar io) peak=$(field VmHWM status)
# The box holds 32767 bytes: 32760 a's and the mark that ends them; the b's
# after it are cut.
python3 -c 'import sys; sys.stdout.write("a" * 32760 + "QZ12345" + "b" * (20 * 1024 * 1024 - 32767))' > "$work/paste"
T load-buffer -b big "$work/paste"
T paste-buffer -p -d -b big -t q
i=0; until screen | grep -qF "aaQZ12345"; do
    i=$((i + 1)); [ $i -gt 3000 ] && fail "the paste did not reach the query box"
    sleep 0.01
done
refute_on_screen "QZ12345b" "the query box took more than it holds"
written=$(( $(field wchar io) - written )) grown=$(( $(field VmHWM status) - peak ))
[ "$written" -lt 65536 ] || fail "Quolt wrote $written bytes to the terminal for the paste"
[ "$grown" -lt 4096 ] || fail "Quolt's peak memory grew by $grown KiB with the paste"
T show-buffer >/dev/null 2>&1 && fail "the paste went back to the terminal's clipboard"
T send-keys -t q Escape
wait_for "EXIT=0"
