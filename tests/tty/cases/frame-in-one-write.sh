# Each frame reaches the terminal in one write: the first takes two, the
# terminal's set-up by ncurses and the frame itself; the key read after it
# splits what came before from what comes after.
command -v strace >/dev/null 2>&1 || { echo "skipped: strace is not installed" >&2; exit 77; }
trace="$work/trace"
# LeakSanitizer cannot run under a tracer.
quolt="ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 strace -f -qq -e trace=write,read -e signal=none -o $trace $quolt"
start
wait_for "Results"
T send-keys -t q "x"
wait_for "[x"
T send-keys -t q Escape
wait_for "EXIT=0"
# Writes to the terminal (standard output) before the first key was read,
# then those between that key and the next read.
writes=$(awk '/ read\(0, /{ exit } / write\(1, /{ n++ } END { print n + 0 }' "$trace")
[ "$writes" -le 2 ] || fail "the first frame took $writes writes"
key=$(awk '/ read\(0, "x"/{ on = 1; next } on && / read\(0, /{ exit } on && / write\(1, /{ n++ } END { print n + 0 }' "$trace")
[ "$key" = 1 ] || fail "the frame after a key took $key writes"
