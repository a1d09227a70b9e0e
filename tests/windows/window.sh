#!/usr/bin/env bash
# The Windows window under Wine: exact title, a 300 x 300 drawing area in a
# frame at (50, 50), whatever the command line says; silent on standard
# output and standard error.
#   window.sh ZIP WINEPREFIX
source "$(dirname "$0")/lib.sh" "$@"
start_x

# The drawing area lies inside the frame, below the title bar.
check_window() {
    local frame client fw fh fx fy cw ch cx cy
    frame=$(geometry "$FRAME")
    client=$(geometry "$WIN")
    read -r fw fh fx fy <<<"${frame//[x+]/ }"
    read -r cw ch cx cy <<<"${client//[x+]/ }"
    [ "$fx,$fy" = "50,50" ] || fail "$1: the frame is at ($fx, $fy), expected (50, 50)"
    [ "${cw}x$ch" = "300x300" ] || fail "$1: the drawing area is ${cw}x$ch, expected 300x300"
    [ "$cx" -gt "$fx" ] && [ "$cy" -gt "$fy" ] && [ $((cx + cw)) -le $((fx + fw)) ] && [ $((cy + ch)) -le $((fy + fh)) ] ||
        fail "$1: the drawing area $client is not inside the frame $frame"
    ok "$1: frame $frame, drawing area $client"
}

start_viewer
[ "$(xprop -id "$FRAME" WM_NAME)" = "WM_NAME(STRING) = \"$VIEWER_TITLE\"" ] || fail "title: $(xprop -id "$FRAME" WM_NAME)"
ok "title is exactly \"$VIEWER_TITLE\""
check_window "plain start"
press Escape
wait_viewer_exit 2
[ "$STATUS" -eq 0 ] || fail "exit status $STATUS"

start_viewer -geometry 640x480+10+10 --no-such-option and more
check_window "-geometry 640x480+10+10 and unknown arguments"
press Escape
wait_viewer_exit 2
[ "$STATUS" -eq 0 ] || fail "exit status $STATUS"
[ ! -s "$WORK/stdout" ] || fail "standard output: $(cat "$WORK/stdout")"
[ ! -s "$WORK/stderr" ] || fail "standard error: $(cat "$WORK/stderr")"
ok "nothing on standard output or standard error"
