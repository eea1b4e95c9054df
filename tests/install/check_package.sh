#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package and checks what it would put on a system: the
# libraries it depends on, found by dpkg-shlibdeps, the run-time pieces that
# no library scan can find, and every file of the install.
#
# Usage: tests/install/check_package.sh BUILD_DIR APP_ID VERSION
set -euo pipefail

build=$1 app_id=$2 version=$3
failures=0
fail() { echo "check_package: FAIL: $*" >&2; failures=$((failures + 1)); }

out=$(mktemp -d "${TMPDIR:-/tmp}/contarelle-deb.XXXXXX")
trap 'rm -rf "$out"' EXIT
cpack --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 ||
    { cat "$out/cpack.log" >&2; echo "0 passed, 1 failed"; exit 1; }
deb=$(find "$out" -maxdepth 1 -name "contarelle_${version}_*.deb")
[[ -f "$deb" ]] || { echo "check_package: no contarelle_${version} package was built" >&2; echo "0 passed, 1 failed"; exit 1; }

[[ $(dpkg-deb -f "$deb" Package) == contarelle ]] || fail "package name"
[[ $(dpkg-deb -f "$deb" Version) == "$version" ]] || fail "package version"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6 qt6-qpa-plugins qt6-wayland qt6-translations-l10n fonts-liberation fonts-dejavu-core; do
    [[ ",$depends," == *[\ ,]"$needed"[\ ,\(]* ]] || fail "does not depend on $needed: $depends"
done

files=$(dpkg-deb -c "$deb" | awk '{print $6}')
for path in ./usr/bin/contarelle \
        "./usr/share/applications/$app_id.desktop" \
        "./usr/share/metainfo/$app_id.metainfo.xml" \
        "./usr/share/icons/hicolor/scalable/apps/$app_id.svg" \
        "./usr/share/icons/hicolor/48x48/apps/$app_id.png" \
        ./usr/share/doc/contarelle/copyright; do
    grep -qxF "$path" <<<"$files" || fail "package lacks $path"
done

# The licences, in Debian's machine-readable form.
copyright=$(dpkg-deb --fsys-tarfile "$deb" | tar -xOf - ./usr/share/doc/contarelle/copyright 2>/dev/null) || true
head -n 1 <<<"$copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' ||
    fail "copyright is not in the machine-readable format"
for licence in GPL-3.0-or-later CC-BY-SA-4.0; do
    grep -q "^License: $licence\$" <<<"$copyright" || fail "copyright names no $licence"
done
grep -q "^ Attribution-ShareAlike 4.0 International\$" <<<"$copyright" || fail "copyright lacks the text of CC-BY-SA-4.0"
file=$(dpkg-deb --fsys-tarfile "$deb" | tar -xOf - ./usr/bin/contarelle | file -)
[[ $file == *", stripped"* ]] || fail "the packaged program is not stripped: $file"

if ((failures)); then
    echo "0 passed, 1 failed"
    exit 1
fi
echo "check_package: $(basename "$deb"), depends on: $depends"
echo "1 passed, 0 failed"
