#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it in the folder
# this script was called from: the program reads and writes its files
# (Obcat.txt, Thdat.txt, Thlst.txt, Vemra.txt...) in the current folder.
set -euo pipefail
here="$(pwd)"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

bash "$root/scripts/deps.sh"
cmake --preset default -S "$root" >/dev/null
cmake --build "$root/build/default" --target Vemra_r
cd "$here"
exec "$root/build/default/src/app/Vemra_r" "$@"
