#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs into a scratch prefix and checks that a desktop would find the game there.
set -euo pipefail
build=$1
root=$2
rm -rf "$root"
cmake --install "$build" --prefix "$root" >/dev/null
fail=0
for file in bin/zaffira share/applications/zaffira.desktop share/icons/hicolor/64x64/apps/zaffira.png; do
    if [ -e "$root/$file" ]; then echo "ok: $file"; else echo "missing: $file"; fail=1; fi
done
[ -x "$root/bin/zaffira" ] || { echo "not executable: bin/zaffira"; fail=1; }
if desktop-file-validate "$root/share/applications/zaffira.desktop"; then
    echo "ok: desktop file valid"
else
    fail=1
fi
exit $fail
