#!/usr/bin/env bash
# Two release builds of the same commit, from two clones in folders with
# different paths and at different times, give the same bytes: the same
# SHA256SUMS. Where an artefact differs, diffoscope shows how.
#   reproducible.sh PROJECT_FOLDER
# It builds the project's last commit, not changes not yet committed.
set -euo pipefail
source "$(dirname "$0")/../../scripts/common.sh"
project=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
ok() { echo "ok: $*"; }

clones=("$work/a" "$work/a much longer folder name/second")
for clone in "${clones[@]}"; do
    mkdir -p "$(dirname "$clone")"
    git clone -q "$project" "$clone"
    start=$(date +%s)
    (cd "$clone" && scripts/release >"$work/release.log" 2>&1) || fail "scripts/release in $clone: $(tail -n 30 "$work/release.log")"
    ok "released in $clone in $(($(date +%s) - start)) s"
done

a=${clones[0]}/dist
b=${clones[1]}/dist
if cmp -s "$a/SHA256SUMS" "$b/SHA256SUMS"; then
    ok "the same SHA256SUMS from both clones:"
    sed 's/^/    /' "$a/SHA256SUMS"
    exit 0
fi
diff "$a/SHA256SUMS" "$b/SHA256SUMS" >&2 || true
for file in $(cd "$a" && ls); do
    [ "$file" = SHA256SUMS ] && continue
    cmp -s "$a/$file" "$b/$file" && continue
    echo "== $file differs:" >&2
    diffoscope --text - "$a/$file" "$b/$file" 2>&1 | head -n 40 >&2 || true
done
fail "two builds of one commit differ"
