# Helpers for the end-to-end scenarios: each scenario starts the real viewer
# on a private virtual X server and drives it only through X tools.
# Source it with the path of the built viewer as $1. The Windows scenarios
# share it: they set VIEWER_COMMAND to run the exe under Wine and override
# client_window and on_cleanup.

set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/common.sh"

BENZENE=$(realpath "$1")
VIEWER_COMMAND=("$BENZENE")
WORK=$(mktemp -d)
VIEWER=
FRAME=
WIN=
XVFB_PID=
WM=

# The window that shows the picture, given the viewer's top-level window:
# on Linux they are one and the same.
client_window() {
    echo "$1"
}

# Called first on the way out, for what a platform adds.
on_cleanup() {
    :
}

cleanup() {
    set +e
    on_cleanup
    for pid in $VIEWER $WM $XVFB_PID; do
        kill "$pid" 2>/dev/null
    done
    wait 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT
trap 'exit 143' TERM INT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

ok() {
    echo "ok: $*"
}

now_ms() {
    echo $(($(date +%s%N) / 1000000))
}

# wait_until SECONDS COMMAND...: polls COMMAND until it succeeds; fails the
# call (status 1) if it has not by then.
wait_until() {
    local deadline=$(($(now_ms) + $(awk -v s="$1" 'BEGIN { print int(s * 1000) }')))
    shift
    until "$@"; do
        [ "$(now_ms)" -ge "$deadline" ] && return 1
        sleep 0.02
    done
}

# A private X server on a free display, 24-bit so that GLX has RGB visuals.
start_x() {
    launch_xvfb || fail "the virtual X server did not start"
}

# Starts openbox and waits until it manages windows: it announces itself
# (_NET_SUPPORTING_WM_CHECK) before it has finished starting, and a window
# mapped in between can stay unmanaged and unmapped; the work area is among
# the last things it sets.
start_window_manager() {
    openbox --sm-disable >"$WORK/wm.log" 2>&1 &
    WM=$!
    wait_until 30 sh -c "xprop -root _NET_SUPPORTING_WM_CHECK _NET_WORKAREA | grep -q '^_NET_WORKAREA(CARDINAL) ='" ||
        fail "the window manager did not start: $(cat "$WORK/wm.log")"
}

# start_viewer [ARGS...]: starts the viewer and waits for its window
# ($FRAME, and $WIN for the part that shows the picture) to show the molecule.
start_viewer() {
    "${VIEWER_COMMAND[@]}" "$@" >"$WORK/stdout" 2>"$WORK/stderr" &
    VIEWER=$!
    FRAME=$(viewer_window 15) || true
    [ -n "$FRAME" ] || fail "no window titled \"$VIEWER_TITLE\" appeared"
    WIN=$(client_window "$FRAME")
    [ -n "$WIN" ] || fail "the window has no drawing area"
    wait_until 15 shows_molecule || fail "the window stays black"
}

shows_molecule() {
    shot drawn
    eval "$(picture drawn)"
    [ "$lit" -gt 0 ]
}

viewer_running() {
    kill -0 "$VIEWER" 2>/dev/null
}

# wait_viewer_exit SECONDS: waits for the viewer to end and sets STATUS.
wait_viewer_exit() {
    wait_until "$1" sh -c "! kill -0 $VIEWER 2>/dev/null" || fail "the viewer still runs after $1 s"
    STATUS=0
    wait "$VIEWER" || STATUS=$?
    VIEWER=
}

# Real key events through XTEST, to the focused viewer window.
press() {
    xdotool windowfocus --sync "$FRAME"
    xdotool key --delay 20 "$@"
}

# geometry [WINDOW]: WIDTHxHEIGHT+X+Y on the screen, of $WIN by default.
geometry() {
    xwininfo -id "${1:-$WIN}" | awk '
        /Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
        /Width:/ {w = $NF} /Height:/ {h = $NF}
        END {print w "x" h "+" x "+" y}'
}

# shot NAME: saves the window's picture as $WORK/NAME.png.
shot() {
    import -window "$WIN" "$WORK/$1.png"
}

# picture NAME: prints, as shell assignments, what a saved picture shows: its
# size, lit pixels, pixels lit mainly by each light, the distance of the
# farthest lit pixel from the middle and how many corners are black.
picture() {
    local size
    size=$(identify -format '%w %h' "$WORK/$1.png")
    convert "$WORK/$1.png" -depth 8 rgb:- | od -An -v -tu1 -w3 | awk -v w="${size% *}" -v h="${size#* }" '
        {
            x = (NR - 1) % w; y = int((NR - 1) / w); r = $1; g = $2; b = $3
            if (r + g + b > 0) {
                lit++
                d = sqrt((x + 0.5 - w / 2) ^ 2 + (y + 0.5 - h / 2) ^ 2)
                if (d > far) far = d
            }
            if (r > 100 && r > 2 * g && r > 2 * b) red++
            if (r > 100 && g > 100 && 2 * b < r && 2 * b < g) yellow++
            if (b > 100 && b > 2 * r && b > 2 * g) blue++
            if ((x == 0 || x == w - 1) && (y == 0 || y == h - 1) && r + g + b == 0) corners++
        }
        END {
            printf "width=%d height=%d lit=%d red=%d yellow=%d blue=%d far=%d corners=%d\n",
                   w, h, lit, red, yellow, blue, far, corners
        }'
}

# differs A B: the two saved pictures differ in at least one pixel.
differs() {
    [ "$(compare -metric AE "$WORK/$1.png" "$WORK/$2.png" null: 2>&1 || true)" != 0 ]
}

# Waits until the window shows a frame other than the one it shows now: the
# event loop has gone round, so every event sent before has been handled.
wait_for_new_frame() {
    shot before
    wait_until 10 eval 'shot after; differs before after' || fail "the picture stopped changing"
}
