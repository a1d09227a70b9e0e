#!/usr/bin/env bash
# The picture: black corners, a lit molecule in the middle with red, yellow
# and blue light on it, and a tumble that changes it from frame to frame.
source "${E2E_LIB:-$(dirname "$0")/lib.sh}" "$@"
start_x
start_viewer

# Seen from the camera, the whole model stays within 136 pixels of the
# middle of a 300 x 300 window at any orientation.
shot first; eval "$(picture first)"
[ "$width" -eq 300 ] && [ "$height" -eq 300 ] || fail "picture is $width x $height"
[ "$corners" -eq 4 ] || fail "only $corners corners are black"
[ "$lit" -ge 1000 ] || fail "only $lit lit pixels"
[ "$far" -le 136 ] || fail "a lit pixel $far pixels from the middle"
ok "black corners; $lit lit pixels, none farther than $far pixels from the middle"
[ "$red" -ge 20 ] && [ "$yellow" -ge 20 ] && [ "$blue" -ge 20 ] ||
    fail "lights: $red red, $yellow yellow, $blue blue pixels"
ok "$red pixels mainly red, $yellow yellow, $blue blue"

wait_until 5 eval 'shot second; differs first second' || fail "the picture does not change"
ok "it tumbles: the next picture differs"
