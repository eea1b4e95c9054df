#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every source file of the repository says its licence in an SPDX line near its
# top: the program's code GPL-3.0-or-later, the artwork CC-BY-SA-4.0; and both
# licence texts are there.
#
# Usage: tests/install/check_licences.sh SOURCE_DIR
set -euo pipefail
cd "$1"
if ! files=$(git ls-files 2>/dev/null); then
    echo "check_licences: not a git checkout, nothing to check"
    exit 77
fi
failures=0
fail() { echo "check_licences: FAIL: $*" >&2; failures=$((failures + 1)); }
checked=0
while IFS= read -r f; do
    case $f in
        *.svg) want=CC-BY-SA-4.0 ;;
        *.cpp | *.h | *.py | *.sh | *.cmake | CMakeLists.txt | */CMakeLists.txt | script/* | .ci/*) want=GPL-3.0-or-later ;;
        *) continue ;;
    esac
    [[ -f $f ]] || continue
    checked=$((checked + 1))
    head -n 3 "$f" | grep -q "SPDX-License-Identifier: $want\\b" || fail "$f has no 'SPDX-License-Identifier: $want' in its first lines"
done <<<"$files"
grep -q 'GNU GENERAL PUBLIC LICENSE' LICENSE || fail "LICENSE is not the GPL"
grep -q 'Attribution-ShareAlike 4.0 International' assets/LICENSE || fail "assets/LICENSE is not CC BY-SA 4.0"
if ((failures)); then
    echo "0 passed, 1 failed"
    exit 1
fi
echo "check_licences: $checked files name their licence"
echo "1 passed, 0 failed"
