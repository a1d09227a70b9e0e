# Shared by ./run, ./check and the helper scripts: package installs, the
# CMake build and a private virtual X server. Source it; do not run it.

BENZENE_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# What building the viewer needs on Debian.
BUILD_PACKAGES=(g++ make cmake freeglut3-dev libglu1-mesa-dev libgl-dev libgl1-mesa-dri)
# What running it with no display, and taking a picture of it, needs.
HEADLESS_PACKAGES=(xvfb xdotool x11-utils imagemagick)
# What the tests need on top: GoogleTest, glxinfo, and a window manager
# (with a client to ask it to close a window) for the end-to-end suite.
TEST_PACKAGES=(libgtest-dev mesa-utils openbox wmctrl)

say() { printf '== %s\n' "$*" >&2; }

as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    elif command -v sudo >/dev/null 2>&1; then
        sudo "$@"
    else
        say "need root to run: $*  (install sudo or run as root)"
        return 1
    fi
}

# Installs the Debian packages given that are not installed yet; does nothing
# when all are present.
need_packages() {
    local missing=() p
    for p in "$@"; do
        dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed$' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    say "installing ${missing[*]}"
    as_root env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# Configures and builds one build tree: build_tree DIR [cmake options...]
build_tree() {
    local dir=$1
    shift
    cmake -S "$BENZENE_ROOT" -B "$dir" "$@" >/dev/null
    cmake --build "$dir" --parallel "$(nproc 2>/dev/null || echo 2)"
}

# Starts a private Xvfb on a free display and exports DISPLAY for it. The
# server is stopped when the calling shell exits.
start_xvfb() {
    local numberfile
    numberfile=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$numberfile" 2>/dev/null &
    XVFB_PID=$!
    trap 'kill "$XVFB_PID" 2>/dev/null; wait "$XVFB_PID" 2>/dev/null' EXIT
    local tries=0
    while [ ! -s "$numberfile" ]; do
        if ! kill -0 "$XVFB_PID" 2>/dev/null || [ $tries -ge 100 ]; then
            say "the virtual X server did not start"
            rm -f "$numberfile"
            return 1
        fi
        sleep 0.1
        tries=$((tries + 1))
    done
    export DISPLAY=":$(head -n1 "$numberfile")"
    rm -f "$numberfile"
    say "virtual X server on $DISPLAY"
}
