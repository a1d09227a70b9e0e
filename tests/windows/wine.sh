# Wine as the Windows scenarios use it: Debian's 64-bit loader (its
# /usr/bin/wine wrapper prints a hint about 32-bit Wine on every call) and a
# prefix of the test run's own.
WINE=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver

# use_wine_prefix DIR: every Wine command from here on works in DIR. Wine's
# own diagnostics stay off, so that standard error carries only what the
# program writes; no installer for .NET or Internet Explorer is offered.
use_wine_prefix() {
    export WINEPREFIX=$1
    export WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree=;mshtml="
}
