# Helpers for the Windows scenarios: the zip's benzene.exe runs under Wine on
# a private virtual X server and is driven through X exactly as the Linux
# program is, with the end-to-end suite's own helpers.
# Source it with the zip's path as $1 and the Wine prefix (made by
# prefix.sh) as $2.
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib.sh" "$1"
source "$(dirname "${BASH_SOURCE[0]}")/wine.sh"
use_wine_prefix "$2"

unzip -q "$BENZENE" -d "$WORK/unzipped" || fail "cannot unpack $BENZENE"
EXE=$(ls "$WORK"/unzipped/*/benzene.exe 2>/dev/null | head -n1)
[ -n "$EXE" ] || fail "no benzene.exe in $BENZENE"
VIEWER_COMMAND=("$WINE" "$EXE")

# Wine draws the Windows frame and title bar itself (Decorated=N), so the
# top-level X window is the whole Windows window and the drawing area is a
# child window inside it.
client_window() {
    xwininfo -children -id "$1" | awk '$1 ~ /^0x/ { print $1; exit }'
}

# Ends whatever still runs in this prefix, the wineserver included.
on_cleanup() {
    "$WINESERVER" -k 2>/dev/null
}
