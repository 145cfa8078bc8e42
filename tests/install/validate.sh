#!/bin/sh
# One validator on one file, skipped where the validator is not installed:
# validate.sh manual|desktop|metainfo FILE
set -u
what=$1 file=$2
need() { command -v "$1" >/dev/null 2>&1 || { echo "skipped: $1 is not installed" >&2; exit 77; }; }
case $what in
manual) need mandoc; out=$(mandoc -Tlint "$file" 2>&1); status=$?
        # Every complaint counts, except those about the manuals it refers to:
        # they belong to other packages, which the machine may lack or index late.
        out=$(printf '%s\n' "$out" | grep -v -e 'outdated mandoc.db' -e 'referenced manual not found' | grep . || true)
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
[ -z "$out" ] || printf '%s\n' "$out"
# mandoc's status 1 only says that it complained; what counts is said above.
if [ "$what" = manual ]; then [ "$status" -le 1 ] && [ -z "$out" ]; else [ "$status" = 0 ]; fi
