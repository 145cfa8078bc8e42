#!/bin/sh
# One validator on one file, skipped where the validator is not installed:
# validate.sh manual|desktop|metainfo FILE
set -u
what=$1 file=$2
need() { command -v "$1" >/dev/null 2>&1 || { echo "skipped: $1 is not installed" >&2; exit 77; }; }
case $what in
manual) need mandoc; out=$(mandoc -Tlint "$file" 2>&1); status=$?
        # Every complaint counts, except that the machine's own manual index is stale.
        out=$(printf '%s\n' "$out" | grep -v 'outdated mandoc.db' | grep . || true)
        # A message listed as a tag (ending in \&. or \&!) is shown whole: a
        # first word that names a macro (No, Em, ...) would be read as one.
        shown=$(mandoc -Tascii "$file" | col -b)
        tags=$(sed -n 's/^\.It \(.*\\&[.!]\)$/\1/p' "$file" | sed 's/\\&//g')
        lost=$(printf '%s\n' "$tags" | while IFS= read -r tag; do
            printf '%s\n' "$shown" | grep -qF -- "$tag" || echo "not shown whole: $tag"; done)
        out=$(printf '%s\n%s\n' "$out" "$lost" | grep . || true) ;;
desktop) need desktop-file-validate; out=$(desktop-file-validate "$file" 2>&1); status=$? ;;
metainfo) need appstreamcli; out=$(appstreamcli validate --no-net --explain "$file" 2>&1); status=$? ;;
*) echo "unknown validator $what" >&2; exit 2 ;;
esac
printf '%s\n' "$out"
[ "$status" = 0 ] && { [ "$what" != manual ] || [ -z "$out" ]; }
