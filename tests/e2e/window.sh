#!/usr/bin/env bash
# The window: exact title, 300 x 300 at (50, 50), a double-buffered RGB visual
# with a depth buffer, whatever the command line says; silent on stdout.
source "$(dirname "$0")/lib.sh" "$1"
start_x

# Render type, double buffer and depth-buffer bits of the window's visual,
# from glxinfo's visual table.
visual_of_window() {
    local id
    id=$(xwininfo -id "$WIN" | awk '/Visual:/ { print $2 }')
    glxinfo -t | sed 's/^0x */0x/' | awk -v id="$((id))" '
        function hex(s,   n, i) {
            n = 0
            for (i = 3; i <= length(s); i++) n = n * 16 + index("0123456789abcdef", tolower(substr(s, i, 1))) - 1
            return n
        }
        $1 ~ /^0x/ && hex($1) == id { print $7, "db=" $8, "depth=" $17 }'
}

start_viewer
[ "$(xprop -id "$FRAME" WM_NAME)" = "WM_NAME(STRING) = \"$VIEWER_TITLE\"" ] || fail "title: $(xprop -id "$FRAME" WM_NAME)"
ok "title is exactly \"$VIEWER_TITLE\""
[ "$(geometry)" = "300x300+50+50" ] || fail "geometry $(geometry), expected 300x300+50+50"
ok "300 x 300 at (50, 50)"
visual=$(visual_of_window)
case "$visual" in
    "rgba db=1 depth="[1-9]*) ok "visual: $visual" ;;
    *) fail "visual is not double-buffered RGB with a depth buffer: '$visual'" ;;
esac
press Escape
wait_viewer_exit 2
[ "$STATUS" -eq 0 ] || fail "exit status $STATUS"
[ ! -s "$WORK/stdout" ] || fail "standard output: $(cat "$WORK/stdout")"
ok "nothing on standard output in a normal run"

start_viewer -geometry 640x480+10+10 --no-such-option and more
[ "$(geometry)" = "300x300+50+50" ] || fail "with -geometry 640x480+10+10: $(geometry)"
ok "-geometry and unknown arguments: still 300 x 300 at (50, 50)"
viewer_running || fail "the viewer ended"
