#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the game into a scratch folder as `cmake --install --strip` would
# put it under /usr, and checks what a desktop finds there: the program in
# /usr/games, as Debian's policy places a game, without a run path; its menu
# entry, the icon at every size of the hicolor theme and the AppStream
# metadata, each accepted by its validator (the menu entry without a hint);
# the manual page in the games' section 6 and the changelog.
#
# Usage: tests/install/check_install.sh BUILD_DIR APP_ID VERSION
set -euo pipefail

build=$1 app_id=$2 version=$3
failures=0
fail() { echo "check_install: FAIL: $*" >&2; failures=$((failures + 1)); }

for tool in desktop-file-validate appstreamcli; do
    command -v "$tool" >/dev/null || { echo "check_install: $tool is missing (script/setup installs it)" >&2; echo "0 passed, 1 failed"; exit 1; }
done

root=$(mktemp -d "${TMPDIR:-/tmp}/contarelle-install.XXXXXX")
trap 'rm -rf "$root"' EXIT
DESTDIR="$root" cmake --install "$build" --prefix /usr --strip >/dev/null

bin="$root/usr/games/contarelle"
desktop="$root/usr/share/applications/$app_id.desktop"
metainfo="$root/usr/share/metainfo/$app_id.metainfo.xml"
icons="$root/usr/share/icons/hicolor"

[[ -x "$bin" ]] || fail "no program at /usr/games/contarelle"
if [[ -f "$bin" ]]; then
    [[ $(file -b "$bin") == *", stripped"* ]] || fail "the installed program is not stripped: $(file -b "$bin")"
    dynamic=$(readelf -d "$bin")
    grep -qE '\((RPATH|RUNPATH)\)' <<<"$dynamic" && fail "the installed program has a run path: $(grep -E 'R(UN)?PATH' <<<"$dynamic")"
    readelf -S "$bin" | grep -qF ' .comment ' && fail "the installed program keeps its .comment section"
fi
[[ -f "$root/usr/share/doc/contarelle/copyright" ]] || fail "no /usr/share/doc/contarelle/copyright"
for doc in usr/share/man/man6/contarelle.6.gz usr/share/doc/contarelle/changelog.gz; do
    if [[ ! -f "$root/$doc" ]]; then
        fail "no /$doc"
    elif ! gzip -t "$root/$doc"; then
        fail "/$doc is not gzip"
    fi
done
[[ -f "$desktop" ]] || fail "no menu entry $app_id.desktop"
[[ -f "$metainfo" ]] || fail "no metadata $app_id.metainfo.xml"
[[ -f "$icons/scalable/apps/$app_id.svg" ]] || fail "no scalable icon"

# Each PNG must be exactly the size of its folder (width and height are the
# two big-endian words at bytes 16 to 23 of a PNG).
for size in 16 22 24 32 48 64 128 256; do
    png="$icons/${size}x${size}/apps/$app_id.png"
    if [[ ! -f "$png" ]]; then
        fail "no ${size}x${size} icon"
        continue
    fi
    read -r w h < <(od -An -tu1 -j16 -N8 "$png" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
    [[ "$w x $h" == "$size x $size" ]] || fail "${size}x${size} icon is $w x $h"
done

if [[ -f "$desktop" ]]; then
    # A hint is a remark too: the entry must pass without one, but for the
    # one that says it lists two main categories, Education (for teachers)
    # and Game (for children): the menu is meant to show it under both.
    valid=0
    out=$(desktop-file-validate "$desktop" 2>&1) || valid=$?
    out=$(grep -v 'hint: value "Education;Math;Game;KidsGame;" for key "Categories" in group "Desktop Entry" contains more than one main category' <<<"$out") || true
    ((valid == 0)) && [[ -z $out ]] || fail "desktop-file-validate (status $valid): $out"
    grep -q '^Exec=contarelle$' "$desktop" || fail "menu entry does not start contarelle"
    grep -q "^Icon=$app_id\$" "$desktop" || fail "menu entry does not name the icon $app_id"
    grep -q '^Categories=Education;Math;Game;KidsGame;$' "$desktop" ||
        fail "menu entry not both education in mathematics and a game for children: $(grep '^Categories=' "$desktop")"
fi
if [[ -f "$metainfo" ]]; then
    out=$(appstreamcli validate --no-net --explain "$metainfo" 2>&1) || fail "appstreamcli: $out"
    grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
        fail "metadata does not point at the menu entry"
    grep -q "<release version=\"$version\"" "$metainfo" || fail "metadata has no release $version"
fi
if [[ -x "$bin" ]]; then
    got=$("$bin" --version 2>&1) || true
    [[ "$got" == "contarelle $version" ]] || fail "--version printed '$got'"
fi

if ((failures)); then
    echo "0 passed, 1 failed"
    exit 1
fi
echo "check_install: program, menu entry, $(find "$icons" -name "$app_id.*" | wc -l) icons and metadata installed and valid"
echo "1 passed, 0 failed"
