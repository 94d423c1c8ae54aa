#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need, and
# only those that are missing. Works as root or through sudo.
#   deps.sh            the Linux programs and their tests
#   deps.sh windows    the Windows programs: cross-building, wine, installer
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# The fuzz preset names its compiler (clang++-N); its packages follow it.
clang_version="$(sed -n 's/.*"CMAKE_CXX_COMPILER": "clang++-\([0-9]*\)".*/\1/p' \
    "$root/CMakePresets.json")"

packages=(
    cmake ninja-build g++ pkg-config libeigen3-dev
    qt6-base-dev libqt6gui6 fonts-dejavu-core
    qt6-translations-l10n locales
    libgtest-dev libgmock-dev libbenchmark-dev
    "clang-$clang_version" "libclang-rt-$clang_version-dev"
    fiu-utils time
    librsvg2-bin python3-ezdxf gdal-bin totalopenstation
    dpkg-dev file lintian desktop-file-utils man-db groff-base
    xvfb xauth x11-utils
)
if [ "${1:-}" = windows ]; then
    packages=(
        cmake ninja-build libeigen3-dev
        g++-mingw-w64-x86-64-posix googletest
        wine xvfb xauth xdotool fonts-wine fonts-liberation locales
        imagemagick nsis
    )
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
