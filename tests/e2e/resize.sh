#!/usr/bin/env bash
# Resizing: the view follows the window and keeps its proportions at any
# shape, survives a 1 x 1 window, and is as at start back at 300 x 300.
source "$(dirname "$0")/lib.sh" "$1"
start_x
start_viewer

# resize_to W H: resizes the window and waits until frames of that size come.
resize_to() {
    xdotool windowsize "$WIN" "$1" "$2"
    wait_until 10 eval "[ \"\$(geometry)\" = ${1}x${2}+50+50 ]" || fail "window is $(geometry), not $1 x $2"
    wait_for_new_frame
    viewer_running || fail "the viewer ended at $1 x $2"
}

# expect_model_within PIXELS [SHOTS]: in several frames, every lit pixel lies
# within PIXELS of the middle of the window, corners are black, and the model
# shows.
expect_model_within() {
    local k
    for k in $(seq "${2:-5}"); do
        shot "frame$k"; eval "$(picture "frame$k")"
        [ "$lit" -ge 500 ] || fail "frame $k at ${width}x$height: only $lit lit pixels"
        [ "$far" -le "$1" ] || fail "frame $k at ${width}x$height: a lit pixel $far pixels from the middle, limit $1"
        [ "$corners" -eq 4 ] || fail "frame $k at ${width}x$height: corners not black"
        wait_for_new_frame
    done
}

# The vertical field stays 80 degrees: at 600 x 300 the model is as tall as
# at 300 x 300 and no wider, so it stays in the same circle. Stretched to the
# window's shape it would reach twice as far sideways.
resize_to 600 300
expect_model_within 136
ok "600 x 300: undistorted, within 136 pixels of the middle"

resize_to 300 400
expect_model_within 182 3
ok "300 x 400: the view follows the window"

resize_to 1 1
ok "1 x 1: still running"

resize_to 300 300
expect_model_within 136 3
shot back; eval "$(picture back)"
[ "$red" -ge 20 ] && [ "$yellow" -ge 20 ] && [ "$blue" -ge 20 ] ||
    fail "back at 300 x 300: $red red, $yellow yellow, $blue blue pixels"
ok "back at 300 x 300: the view as at start"
