#!/usr/bin/env bash
# No X server at all: the viewer gives up at once with GLUT's message on
# standard error and a non-zero status.
source "$(dirname "$0")/lib.sh" "$1"

# A display number with no server: no socket and no lock file for it.
n=4000
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do
    n=$((n + 1))
done

for display in ":$n" ""; do
    status=0
    if [ -n "$display" ]; then
        DISPLAY=$display timeout 10 "$BENZENE" >"$WORK/stdout" 2>"$WORK/stderr" || status=$?
    else
        env -u DISPLAY timeout 10 "$BENZENE" >"$WORK/stdout" 2>"$WORK/stderr" || status=$?
    fi
    [ "$status" -ne 124 ] || fail "DISPLAY='$display': still running after 10 s"
    [ "$status" -ne 0 ] || fail "DISPLAY='$display': exit status 0"
    grep -q "failed to open display" "$WORK/stderr" || fail "DISPLAY='$display': stderr: $(cat "$WORK/stderr")"
    [ ! -s "$WORK/stdout" ] || fail "DISPLAY='$display': standard output: $(cat "$WORK/stdout")"
    ok "DISPLAY='$display': status $status, $(cat "$WORK/stderr")"
done
