#!/usr/bin/env bash
# One version everywhere: the package, the manual page's header, the top of
# the changelog and the names of the zips all carry the version that
# CMakeLists.txt's project() gives.
#   version.sh BUILD_FOLDER [ARTEFACT...]
set -euo pipefail
source "$(dirname "$0")/../../scripts/common.sh"
build=$(realpath "$1")
shift
fail() { echo "FAIL: $*" >&2; exit 1; }
ok() { echo "ok: $*"; }

version=$(project_version)
[[ "$version" =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "CMakeLists.txt gives the version '$version'"
[ "$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")" = "$version" ] ||
    fail "the build folder was configured for another version"

package=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
[ "$package" = "$version" ] || fail "the package's version is $package"
manual=$(zcat "$build/benzene.6.gz" | sed -n 's/^\.TH BENZENE 6 "[^"]*" "benzene \([^"]*\)".*/\1/p')
[ "$manual" = "$version" ] || fail "the manual page's header says $manual"
changelog=$(sed -n '1s/^benzene (\([^)]*\)).*/\1/p' "$BENZENE_ROOT/data/changelog")
[ "$changelog" = "$version" ] || fail "the changelog's last entry is $changelog"
for artefact in "$@"; do
    case "$(basename "$artefact")" in
        "benzene-$version-win64.zip" | "benzene-$version-web.zip") ;;
        *) fail "$(basename "$artefact") does not carry version $version" ;;
    esac
done
ok "version $version in CMakeLists.txt, the package, the manual page, the changelog${*:+ and }$(for a in "$@"; do printf '%s ' "$(basename "$a")"; done)"
