# Shared by ./run, ./check and the helper scripts: package installs, the
# CMake build and a private virtual X server. Source it; do not run it.

BENZENE_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# What building the viewer needs on Debian.
BUILD_PACKAGES=(g++ make cmake freeglut3-dev libglu1-mesa-dev libgl-dev libgl1-mesa-dri)
# What running it with no display, and taking a picture of it, needs.
HEADLESS_PACKAGES=(xvfb xdotool x11-utils imagemagick)
# What the tests need on top: GoogleTest, glxinfo, and a window manager
# (with a client to ask it to close a window) for the end-to-end suite, and
# the Debian package's builder and checkers; git and diffoscope for the
# release builds' comparison.
TEST_PACKAGES=(libgtest-dev mesa-utils openbox wmctrl lintian desktop-file-utils dpkg-dev git diffoscope-minimal)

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

VIEWER_TITLE='Une molecule de benzene en rotation'

# viewer_window SECONDS: prints the id of the viewer's window once it is
# shown on the current display; fails if none is by then. freeglut windows
# have no WM_CLASS, so the window is found by its exact title.
viewer_window() {
    timeout "$1" xdotool search --sync --onlyvisible --name "^$VIEWER_TITLE\$" | head -n1
}

# Starts a private Xvfb on a free display number, sets XVFB_PID and exports
# DISPLAY. Xvfb takes the display's lock file, so servers started side by
# side never share a display: when the number is taken, the new server exits
# at once and the next number is tried. -noreset: by default the server
# resets whenever its last client leaves, and a client that connects during
# the reset (the next test, say) is turned away.
launch_xvfb() {
    local n tries
    n=$((100 + RANDOM % 800))
    for _ in $(seq 50); do
        n=$((n + 1))
        [ -e "/tmp/.X$n-lock" ] && continue
        Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp -noreset 2>/dev/null &
        XVFB_PID=$!
        tries=0
        while kill -0 "$XVFB_PID" 2>/dev/null && [ $tries -lt 200 ]; do
            if xdpyinfo -display ":$n" >/dev/null 2>&1; then
                export DISPLAY=":$n"
                return 0
            fi
            sleep 0.05
            tries=$((tries + 1))
        done
        kill "$XVFB_PID" 2>/dev/null
        wait "$XVFB_PID" 2>/dev/null
    done
    say "could not start a virtual X server"
    return 1
}

# launch_xvfb, with the server stopped when the calling shell exits.
start_xvfb() {
    launch_xvfb || return 1
    trap 'kill "$XVFB_PID" 2>/dev/null; wait "$XVFB_PID" 2>/dev/null' EXIT
    trap 'exit 143' TERM INT
    say "virtual X server on $DISPLAY"
}

# What cross-building for Windows needs, and what running the result under
# Wine needs.
WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-win32 cmake make zip)
WINE_PACKAGES=(wine wine64 unzip)

# The project's version, as CMakeLists.txt's project() gives it.
project_version() {
    sed -n 's/^project(benzene VERSION \([0-9.]*\).*/\1/p' "$BENZENE_ROOT/CMakeLists.txt"
}

# Makes Debian's source packages reachable: when apt has no deb-src entry,
# adds one for each Debian suite of this system's release that apt already
# takes binary packages from (deb822 and one-line lists alike).
need_deb_src() {
    local deb822=() oneline=() f
    for f in /etc/apt/sources.list.d/*.sources; do [ -f "$f" ] && deb822+=("$f"); done
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do [ -f "$f" ] && oneline+=("$f"); done
    if grep -qsE '^[[:space:]]*(deb-src[[:space:]]|Types:.*deb-src)' "${deb822[@]}" "${oneline[@]}" /dev/null; then
        return 0
    fi
    local codename entries=
    codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
    [ ${#deb822[@]} -eq 0 ] || entries=$(awk -v c="$codename" '
        function ours(s) { return s == c || s == c "-updates" || s == c "-security" }
        BEGIN { RS = ""; FS = "\n" }
        {
            deb = 0; suite = 0; out = ""
            for (i = 1; i <= NF; i++) {
                l = $i
                if (l ~ /^#/) continue
                if (l ~ /^Types:/ && l ~ /[ \t]deb([ \t]|$)/) { deb = 1; l = "Types: deb-src" }
                if (l ~ /^Suites:/) { n = split(l, w, /[ \t]+/); for (j = 2; j <= n; j++) if (ours(w[j])) suite = 1 }
                out = out l "\n"
            }
            if (deb && suite) printf "%s\n", out
        }' "${deb822[@]}")
    if [ -n "$entries" ]; then
        printf '%s\n' "$entries" | as_root tee /etc/apt/sources.list.d/benzene-deb-src.sources >/dev/null
    else
        awk -v c="$codename" '
            $1 == "deb" {
                i = 2
                if ($i ~ /^\[/) { while ($i !~ /\]$/) i++; i++ }  # past [options]
                if ($(i + 1) ~ "^" c "(-updates|-security)?$") { sub(/^deb/, "deb-src"); print }
            }' "${oneline[@]}" /dev/null | as_root tee /etc/apt/sources.list.d/benzene-deb-src.list >/dev/null
    fi
    say "added deb-src entries for $codename"
    as_root env DEBIAN_FRONTEND=noninteractive apt-get update -qq
}

# fetch_source_tarball DIR PACKAGE: brings the upstream tarball of a Debian
# source package into DIR (kept there, so a second call does nothing) and
# prints its path.
fetch_source_tarball() {
    local dir=$1 package=$2 tarball
    mkdir -p "$dir"
    tarball=$(ls "$dir/${package}_"*.orig.tar.* 2>/dev/null | head -n1 || true)
    if [ -z "$tarball" ]; then
        need_deb_src
        # apt downloads as its own unprivileged user where it may write.
        local incoming
        incoming=$(mktemp -d)
        chmod 755 "$incoming"
        [ "$(id -u)" -ne 0 ] || chown _apt "$incoming"
        (cd "$incoming" && apt-get source --tar-only "$package" >/dev/null) ||
            { rm -rf "$incoming"; say "apt-get source $package failed"; return 1; }
        mv "$incoming/${package}_"*.orig.tar.* "$dir/"
        rm -rf "$incoming"
        tarball=$(ls "$dir/${package}_"*.orig.tar.* | head -n1)
    fi
    echo "$tarball"
}

# What building the web page needs.
WEB_PACKAGES=(emscripten cmake make python3)

# emcc runs its JavaScript tools under the node on the PATH; one that is not
# Debian's own does not look in Debian's folder of node modules.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

# unpack_source DIR TARBALL: unpacks a source tarball into DIR, once.
unpack_source() {
    local dir=$1 tarball=$2
    [ -f "$dir/.unpacked" ] && return 0
    rm -rf "$dir"
    mkdir -p "$dir"
    tar -xf "$tarball" -C "$dir" --strip-components=1
    touch "$dir/.unpacked"
}

# What testing the web page needs: Debian's Chromium, and npm for the test's
# own node modules (a node that comes with its own npm needs no package).
WEB_TEST_PACKAGES=(chromium)
need_npm() {
    command -v npm >/dev/null 2>&1 || need_packages npm
}

# need_node_modules DIR: installs DIR's locked node modules with npm ci when
# they are missing or older than the lock file.
need_node_modules() {
    local dir=$1
    if [ ! -f "$dir/node_modules/.package-lock.json" ] || [ "$dir/package-lock.json" -nt "$dir/node_modules/.package-lock.json" ]; then
        say "installing the node modules of ${dir#"$BENZENE_ROOT"/}"
        (cd "$dir" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
    fi
}

# What is stamped into the release artefacts as their time: the time of the
# last commit, not of the build, so that every build of a commit gives the
# same bytes. An outer SOURCE_DATE_EPOCH wins; outside git, the time now.
source_date_epoch() {
    if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
        SOURCE_DATE_EPOCH=$(git -C "$BENZENE_ROOT" log -1 --format=%ct 2>/dev/null) || SOURCE_DATE_EPOCH=$(date +%s)
    fi
    export SOURCE_DATE_EPOCH
}

# make_zip PARENT NAME: packs the folder PARENT/NAME into PARENT/NAME.zip the
# same way every time: entries in a fixed order, each with the time of
# SOURCE_DATE_EPOCH (in UTC, as zip stores local time) and fixed
# permissions, and no extra fields with owners or further times.
make_zip() {
    local parent=$1 name=$2
    source_date_epoch
    (
        cd "$parent"
        rm -f "$name.zip"
        find "$name" -type d -exec chmod 755 {} +
        find "$name" -type f -exec chmod 644 {} +
        find "$name" -type f -name '*.exe' -exec chmod 755 {} +
        find "$name" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
        find "$name" | LC_ALL=C sort | TZ=UTC zip -q -X -@ "$name.zip"
    )
}
