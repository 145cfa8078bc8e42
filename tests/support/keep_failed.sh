# Sourced by the window cases' harnesses, after their fail. A window that
# differs from its reference is kept for a look, in a folder made for this
# run outside the namespace's own, which ends with it.
# Usage: keep_failed PICTURE [NAME]; prints where it is kept.
keep_failed() {
    [ -n "${failed_dir:-}" ] || failed_dir=$(mktemp -d "${QUOLT_OUTER_TMPDIR:-${TMPDIR:-/tmp}}/quolt-$case_name.XXXXXX") ||
        fail "no folder for the failed screenshot $1"
    cp "$1" "$failed_dir/${2:-$(basename "$1")}" && echo "$failed_dir/${2:-$(basename "$1")}"
}
