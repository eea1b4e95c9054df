#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package and checks what it would put on a system: the
# libraries it depends on, found by dpkg-shlibdeps, the run-time pieces that
# no library scan can find, and every file of the install; then Debian's own
# checks: lintian with its default profile must find no error and no
# warning, and, in a hardened build, hardening-check every hardening feature
# in the program.
#
# Usage: tests/install/check_package.sh BUILD_DIR APP_ID VERSION HARDENED(ON|OFF)
set -euo pipefail

build=$1 app_id=$2 version=$3 hardened=$4
failures=0
fail() { echo "check_package: FAIL: $*" >&2; failures=$((failures + 1)); }

for tool in lintian hardening-check dpkg-parsechangelog; do
    command -v "$tool" >/dev/null || { echo "check_package: $tool is missing (script/setup installs it)" >&2; echo "0 passed, 1 failed"; exit 1; }
done

out=$(mktemp -d "${TMPDIR:-/tmp}/contarelle-deb.XXXXXX")
trap 'rm -rf "$out"' EXIT
cpack --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 ||
    { cat "$out/cpack.log" >&2; echo "0 passed, 1 failed"; exit 1; }
deb=$(find "$out" -maxdepth 1 -name "contarelle_${version}_*.deb")
[[ -f "$deb" ]] || { echo "check_package: no contarelle_${version} package was built" >&2; echo "0 passed, 1 failed"; exit 1; }

[[ $(dpkg-deb -f "$deb" Package) == contarelle ]] || fail "package name"
[[ $(dpkg-deb -f "$deb" Version) == "$version" ]] || fail "package version"
depends=$(dpkg-deb -f "$deb" Depends)
# The packages this system's libraries come from, whatever the release names
# them (Debian 13's libqt6core6t64 is Debian 12's libqt6core6): for each
# library the program is linked with, the package that holds it here.
has_dependency() { [[ ",$depends," == *[\ ,]"$1"[\ ,\(]* ]]; }
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
for library in $(readelf -d "$build/contarelle" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p'); do
    owner=$(dpkg -S "*/$multiarch/$library" 2>/dev/null | head -n 1 | cut -d: -f1) || true
    if [[ -z $owner ]]; then
        fail "no installed package holds $library, which the program is linked with"
    elif ! has_dependency "$owner"; then
        fail "does not depend on $owner, the package of $library: $depends"
    fi
done
# What the program loads at run time, which no library scan finds.
for needed in qt6-qpa-plugins qt6-wayland qt6-translations-l10n fonts-liberation fonts-dejavu-core; do
    has_dependency "$needed" || fail "does not depend on $needed: $depends"
done

files=$(dpkg-deb -c "$deb" | awk '{print $6}')
for path in ./usr/games/contarelle \
        ./usr/share/man/man6/contarelle.6.gz \
        ./usr/share/doc/contarelle/changelog.gz \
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
[[ $(dpkg-deb -f "$deb" Section) == games ]] || fail "the package is not in the section games"
changelog=$(dpkg-deb --fsys-tarfile "$deb" | tar -xOf - ./usr/share/doc/contarelle/changelog.gz 2>/dev/null | gzip -dc) || true
[[ $(dpkg-parsechangelog -l - -S Version <<<"$changelog" 2>/dev/null) == "$version" ]] ||
    fail "the changelog's last entry is not version $version"

dpkg-deb -x "$deb" "$out/root"
program=$out/root/usr/games/contarelle
if [[ -f $program ]]; then
    file=$(file -b "$program")
    [[ $file == *", stripped"* ]] || fail "the packaged program is not stripped: $file"
fi
if [[ $hardened != ON ]]; then
    echo "check_package: a build with CONTARELLE_HARDENING=$hardened: hardening-check is not run"
elif [[ -f $program ]]; then
    # A line for each feature, "yes", "no, ..." or "unknown, ..." (stack clash
    # protection: no function of the program has a frame large enough to be
    # probed). Any "no" fails, but for three features it cannot read as "yes"
    # in this program built on Debian 12 or 13, checked in their own way:
    # - Fortified calls: "no, only unprotected functions found" is how it
    #   reads a program whose every call of memcpy, fread and the like has a
    #   size the compiler proved safe, so that none needs a check at run
    #   time; its manual calls this a false alarm.
    # - Control flow integrity: it reads the program's IBT and SHSTK property,
    #   which the linker sets only when every object linked carries it, and
    #   the C library start files of Debian 12 and 13 (crti.o, Scrt1.o) carry
    #   none. What -fcf-protection puts in the program's own code is checked
    #   instead: its functions begin with endbr64, hundreds of them, where a
    #   build without it has only the two of gcc's start files.
    # - Branch protection: Debian 13's hardening-check looks for AArch64's
    #   BTI and PAC in a program of any architecture; elsewhere it is no
    #   feature a program can have, and the option that skips it is new.
    skip=(--nofortify --nocfprotection)
    if [[ $(file -b "$program") != *aarch64* ]] &&
        grep -q -- --nobranchprotection <<<"$(hardening-check --help 2>&1 || true)"; then
        skip+=(--nobranchprotection)
    fi
    hardening-check --verbose "${skip[@]}" "$program" ||
        fail "hardening-check found a feature missing"
    landing=$(objdump -d --no-show-raw-insn "$program" | grep -c endbr64) || true
    ((landing >= 100)) || fail "the program's code has $landing endbr64 landing pads: built without -fcf-protection?"
fi

# Errors and warnings fail; what lintian only notes (I:) is printed.
lintian --fail-on error,warning --display-info "$deb" || fail "lintian found an error or a warning"

if ((failures)); then
    echo "0 passed, 1 failed"
    exit 1
fi
echo "check_package: $(basename "$deb"), depends on: $depends"
echo "1 passed, 0 failed"
