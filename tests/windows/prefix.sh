#!/usr/bin/env bash
# Makes a fresh Wine prefix for the Windows scenarios: prefix.sh DIR.
set -euo pipefail
source "$(dirname "$0")/wine.sh"
source "$(dirname "$0")/../../scripts/common.sh"

dir=$1
[ ! -d "$dir" ] || { WINEPREFIX=$dir "$WINESERVER" -k 2>/dev/null || true; rm -rf "$dir"; }
mkdir -p "$(dirname "$dir")"
use_wine_prefix "$dir"

# Wine needs an X display while it sets the prefix up.
launch_xvfb
trap 'kill "$XVFB_PID" 2>/dev/null; wait "$XVFB_PID" 2>/dev/null' EXIT

start=$(date +%s)
"$WINE" wineboot -u >/dev/null 2>&1
# A Windows session has no DISPLAY variable; under Wine the Linux one is
# inherited, and freeglut would take ":N" for a Windows display name and warn
# on standard error. \\.\DISPLAY1 is the name Windows gives the first screen.
"$WINE" reg add 'HKCU\Environment' /v DISPLAY /d '\\.\DISPLAY1' /f >/dev/null 2>&1
# Wine, not an X window manager, draws each window's frame and title bar:
# the top-level X window then is the Windows window, frame and all.
"$WINE" reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f >/dev/null 2>&1
"$WINESERVER" -w
echo "ok: Wine prefix $dir made in $(($(date +%s) - start)) s"
