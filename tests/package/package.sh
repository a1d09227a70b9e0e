#!/usr/bin/env bash
# The Debian package and the install rules: builds the .deb from a build
# tree, checks its files and dependencies, lints it, installs the tree with
# cmake --install too, and starts the unpacked program on a private X server.
#   package.sh BUILD_DIR
source "$(dirname "$0")/../e2e/lib.sh" "$1/benzene"
BUILD=$(realpath "$1")

cpack --config "$BUILD/CPackConfig.cmake" -B "$WORK/pkg" >"$WORK/cpack.log" 2>&1 || fail "cpack: $(cat "$WORK/cpack.log")"
deb=$(ls "$WORK"/pkg/benzene_*.deb)
ok "built $(basename "$deb")"

[ "$(dpkg-deb -f "$deb" Package)" = benzene ] || fail "package name $(dpkg-deb -f "$deb" Package)"
depends=$(dpkg-deb -f "$deb" Depends)
[ -n "$depends" ] || fail "no Depends"
ok "Depends: $depends"

files=(
    usr/bin/benzene
    usr/share/applications/benzene.desktop
    usr/share/icons/hicolor/256x256/apps/benzene.png
    usr/share/man/man6/benzene.6.gz
    usr/share/doc/benzene/copyright
    usr/share/doc/benzene/changelog.gz
)
dpkg -x "$deb" "$WORK/root"
for f in "${files[@]}"; do
    [ -s "$WORK/root/$f" ] || fail "the package lacks $f"
done
[ -x "$WORK/root/usr/bin/benzene" ] || fail "usr/bin/benzene is not executable"
ok "files: ${files[*]}"

# Depends names exactly the packages whose libraries the program links, the
# C library's among them: every needed library comes from a package in it,
# and every clause of it (a package, or alternatives) provides one. The C
# library's clause carries the least version the program's symbols need.
owners=()
for lib in $(objdump -p "$WORK/root/usr/bin/benzene" | awk '/NEEDED/ { print $2 }'); do
    path=$(ldd "$WORK/root/usr/bin/benzene" | awk -v l="$lib" '$1 == l { print $3 }')
    owner=$(dpkg -S "$(realpath "$path")" 2>/dev/null | head -n1 | cut -d: -f1) ||
        owner=$(dpkg -S "$path" | head -n1 | cut -d: -f1)
    owners+=("$owner")
    grep -Eq "(^|[,|] *)$owner( \(|,| \||$)" <<<"$depends" || fail "$lib comes from $owner, which is not in Depends"
done
IFS=',' read -ra clauses <<<"$depends"
for clause in "${clauses[@]}"; do
    provided=
    for owner in "${owners[@]}"; do
        grep -Eq "(^| |\|)$owner( \(| \||$)" <<<" $clause" && provided=1
    done
    [ -n "$provided" ] || fail "Depends names$clause, which provides none of the program's libraries (${owners[*]})"
done
grep -Eq '(^|, )libc6 \(>= [0-9.]+\)' <<<"$depends" || fail "Depends has no versioned libc6: $depends"
ok "Depends names exactly the owners of the linked libraries: $(printf '%s\n' "${owners[@]}" | sort -u | tr '\n' ' ')"

# The copyright file grants the project's LICENSE: its Expat paragraph holds
# the same words as LICENSE from the permission on.
copyright="$WORK/root/usr/share/doc/benzene/copyright"
words() { tr -s ' \n' '\n\n' | grep -vx '[.]\?'; }
granted=$(awk '/^License: Expat$/ { n++ } n == 2 && /^ / { print }' "$copyright" | words)
licence=$(sed -n '/^Permission/,$p' "$BENZENE_ROOT/LICENSE" | words)
head -n1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' &&
    grep -qx "Copyright: 2026 $(sed -n 's/^Copyright (c) 2026 //p' "$BENZENE_ROOT/LICENSE")" "$copyright" &&
    [ -n "$licence" ] && [ "$granted" = "$licence" ] || fail "the copyright file does not grant the project's LICENSE"
ok "copyright: the project's MIT (Expat) licence, in Debian's machine-readable format"

desktop="$WORK/root/usr/share/applications/benzene.desktop"
desktop-file-validate "$desktop" >"$WORK/dfv.log" 2>&1 || fail "desktop-file-validate: $(cat "$WORK/dfv.log")"
grep -qx 'Exec=benzene' "$desktop" && grep -qx 'Icon=benzene' "$desktop" && grep -qx 'Terminal=false' "$desktop" ||
    fail "the menu entry does not start benzene with its icon outside a terminal"
[ "$(identify -format '%m %wx%h' "$WORK/root/usr/share/icons/hicolor/256x256/apps/benzene.png")" = "PNG 256x256" ] ||
    fail "the icon is not a 256 x 256 PNG"
ok "menu entry valid, icon 256 x 256"

manual=$(zcat "$WORK/root/usr/share/man/man6/benzene.6.gz")
for text in '^\.SH KEYS' '^\.SH OPTIONS' '^\.SH EXIT STATUS' '^\.SH LICENSE' 'MIT' 'Erreur OpenGL' 'geometry' 'Page Up'; do
    grep -q -- "$text" <<<"$manual" || fail "the manual page lacks $text"
done
ok "manual page covers keys, options, exit status and the error line"

# Debian's package checker, with nothing suppressed.
lintian --fail-on error,warning "$deb" >"$WORK/lintian.log" 2>&1 ||
    fail "lintian: $(cat "$WORK/lintian.log")"
ok "lintian: no errors or warnings"

DESTDIR= cmake --install "$BUILD" --prefix "$WORK/prefix" >"$WORK/install.log" 2>&1 ||
    fail "cmake --install: $(cat "$WORK/install.log")"
for f in "${files[@]}"; do
    [ -s "$WORK/prefix/${f#usr/}" ] || fail "cmake --install left out ${f#usr/}"
done
ok "cmake --install gives the same files"

start_x
for BENZENE in "$WORK/root/usr/bin/benzene" "$WORK/prefix/bin/benzene"; do
    start_viewer
    [ "$(geometry)" = "300x300+50+50" ] || fail "$BENZENE: window $(geometry)"
    press Escape
    wait_viewer_exit 2
    [ "$STATUS" -eq 0 ] || fail "$BENZENE: exit status $STATUS"
    ok "${BENZENE#"$WORK"/} opens its window, draws the molecule and quits on Esc"
done
