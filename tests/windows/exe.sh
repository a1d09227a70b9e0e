#!/usr/bin/env bash
# What the zip holds, and what its exe needs from Windows: one console exe
# that imports only system DLLs, and whose main reaches GLUT through the
# Windows entry points that hand GLUT the C library's exit.
#   exe.sh ZIP
# freeglut's notice is compared with the COPYING of the freeglut that
# scripts/windows built from Debian's source package, beside the zip.
set -euo pipefail
zip=$1
freeglut_copying=$(dirname "$zip")/freeglut/COPYING
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
ok() { echo "ok: $*"; }

name=$(basename "$zip" .zip)
[[ "$name" =~ ^benzene-[0-9]+\.[0-9]+\.[0-9]+-win64$ ]] || fail "zip named $name.zip"
listing=$(unzip -Z1 "$zip" | sort | tr '\n' ' ')
expected="$name/ $name/LICENSE.txt $name/README.txt $name/benzene.exe $name/freeglut-COPYING.txt "
[ "$listing" = "$expected" ] || fail "the zip holds: $listing"
ok "$name.zip holds benzene.exe, README.txt, LICENSE.txt and freeglut-COPYING.txt"

unzip -q "$zip" -d "$work"
dir=$work/$name
exe=$dir/benzene.exe
for text in Esc "Page Up" "Erreur OpenGL" console "MIT"; do
    grep -q "$text" "$dir/README.txt" || fail "README.txt does not mention $text"
done
# Windows text files: the same lines as the originals, ended by CRLF.
same_text() {
    cmp -s <(sed 's/\r$//' "$1") "$2"
}
same_text "$dir/LICENSE.txt" "$(dirname "$0")/../../LICENSE" || fail "LICENSE.txt is not the project's LICENSE"
same_text "$dir/freeglut-COPYING.txt" "$freeglut_copying" || fail "freeglut-COPYING.txt is not freeglut's COPYING"
ok "README.txt covers the keys and the console; the licences are the project's and freeglut's"

headers=$(x86_64-w64-mingw32-objdump -p "$exe")
grep -q 'Magic.*020b' <<<"$headers" || fail "not a 64-bit (PE32+) exe"
grep -q 'Subsystem.*(Windows CUI)' <<<"$headers" || fail "not a console program: $(grep Subsystem <<<"$headers")"
ok "a 64-bit console program"

allowed=" ADVAPI32.dll GDI32.dll GLU32.dll KERNEL32.dll msvcrt.dll OPENGL32.dll USER32.dll WINMM.dll "
imports=$(awk '/DLL Name:/ { print $3 }' <<<"$headers" | sort -f | tr '\n' ' ')
[ -n "$imports" ] || fail "no imports found"
for dll in $imports; do
    case "$allowed" in
        *" $dll "*) ;;
        *) fail "imports $dll, which is not a Windows system DLL" ;;
    esac
done
ok "imports only $imports"

# The calls main makes, in order, with the argument that goes with the exit
# function: __glutInitWithExit takes it third (r8), __glutCreateWindowWithExit
# second (rdx).
main=$(x86_64-w64-mingw32-objdump -d --no-show-raw-insn "$exe" | awk '/^[0-9a-f]+ <main>:$/, /^$/')
[ -n "$main" ] || fail "no main in the exe's symbol table"
calls=$(awk '/call/ { print $NF }' <<<"$main" | tr -d '<>' | grep glut | tr '\n' ' ')
expected="__glutInitWithExit glutInitDisplayMode glutInitWindowSize glutInitWindowPosition __glutCreateWindowWithExit glutKeyboardFunc glutSpecialFunc glutReshapeFunc glutIdleFunc glutDisplayFunc glutMainLoop "
[ "$calls" = "$expected" ] || fail "main calls: $calls"
ok "main calls $calls"
grep -B3 'call.*<__glutInitWithExit>' <<<"$main" | grep -q '%r8 .*<exit>' ||
    fail "__glutInitWithExit is not handed exit: $(grep -B3 '<__glutInitWithExit>' <<<"$main")"
grep -B3 'call.*<__glutCreateWindowWithExit>' <<<"$main" | grep -q '%rdx .*<\.refptr\.exit>' ||
    fail "__glutCreateWindowWithExit is not handed exit: $(grep -B3 '<__glutCreateWindowWithExit>' <<<"$main")"
ok "both Windows entry points are handed the C library's exit"
if grep -q 'call.*<\(glutInit\|glutCreateWindow\)>' <<<"$main"; then
    fail "main calls the plain glutInit or glutCreateWindow"
fi
