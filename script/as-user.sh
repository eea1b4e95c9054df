# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by script/run and script/test. Run through sudo, they install the
# missing packages as root and then go on as the user who called sudo, so that
# build/ stays that user's.
if [ "$(id -u)" -eq 0 ] && [ -n "${SUDO_USER:-}" ] && [ "$SUDO_USER" != root ]; then
  script/setup --packages
  exec sudo -u "$SUDO_USER" -- "$PWD/script/$(basename "$0")" "$@"
fi
