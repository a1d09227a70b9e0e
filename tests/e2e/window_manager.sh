#!/usr/bin/env bash
# Under a window manager: iconify and restore, then close the window through
# the manager, which ends the viewer with status 0.
source "$(dirname "$0")/lib.sh" "$1"
start_x
start_window_manager
start_viewer

wm_state() {
    xprop -id "$WIN" WM_STATE | awk '/window state:/ { print $NF }'
}

xdotool windowminimize "$WIN"
wait_until 10 eval '[ "$(wm_state)" = Iconic ]' || fail "not iconified: $(wm_state)"
viewer_running || fail "the viewer ended when iconified"
ok "iconified"

xdotool windowactivate "$WIN"
wait_until 10 eval '[ "$(wm_state)" = Normal ]' || fail "not restored: $(wm_state)"
wait_for_new_frame
shot restored; eval "$(picture restored)"
[ "$width" -eq 300 ] && [ "$height" -eq 300 ] && [ "$lit" -ge 1000 ] && [ "$far" -le 136 ] ||
    fail "restored: ${width}x$height, $lit lit pixels, farthest $far"
ok "restored: 300 x 300 and lit again"

wmctrl -c "$VIEWER_TITLE"
wait_viewer_exit 5
[ "$STATUS" -eq 0 ] || fail "closed by the window manager: exit status $STATUS"
[ ! -s "$WORK/stdout" ] || fail "standard output: $(cat "$WORK/stdout")"
ok "closed by the window manager: status 0"
