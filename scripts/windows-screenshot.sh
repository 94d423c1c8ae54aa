#!/bin/sh
# Screenshots of the native Windows window under wine, for the documentation.
#
# Runs the window-shot helper of the Windows build (tests/win32) inside a
# virtual X server (Xvfb, screen 1600 x 900) with a Russian locale, so the
# captions, the code pages and the system's button texts are those of a
# Russian Windows; wine draws the window frame itself. Saves the start state
# as OUT and beside it the project data layout as <name>-project-data.png,
# the window started in an object's folder (its path in the caption and in
# the tooltip of the first button) as <name>-folder.png and the catalog
# pane's context menu with the submenu of recent folders open as
# <name>-folder-menu.png.
#
# Usage: scripts/windows-screenshot.sh [OUT.png] [build folder]
#   OUT.png       default docs/window-windows.png
#   build folder  default build/windows (the folder of the windows preset)
# Needs: wine, xvfb, xauth, imagemagick, fonts-wine, fonts-liberation, locales.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/docs/window-windows.png}
build=${2:-$root/build/windows}
case $out in /*) ;; *) out=$(pwd)/$out ;; esac
case $build in /*) ;; *) build=$(pwd)/$build ;; esac
shot=$build/tests/win32/vemra_win32_window_shot.exe
if [ ! -f "$shot" ]; then
    echo "windows-screenshot.sh: $shot not built (cmake --preset windows, then build it)" >&2
    exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM
export WINEPREFIX=${WINEPREFIX:-/tmp/vemra-wine-shot}
export WINEARCH=win64 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
if [ ! -d "$WINEPREFIX" ]; then
    wineboot -i >/dev/null 2>&1
    wineserver -w
    wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
        >/dev/null 2>&1
fi
# Without a window manager wine draws the caption and the frame itself.
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
wineserver -w

# The Russian locale, built beside the pictures without touching the system.
localedef -i ru_RU -f UTF-8 "$work/ru_RU.UTF-8" 2>/dev/null || true
export LOCPATH=$work LANG=ru_RU.UTF-8

# Three object folders on drive C:, removed again after the pictures.
objects=$WINEPREFIX/drive_c/Объекты
mkdir -p "$objects/Участок Северный" "$objects/Участок Южный" "$objects/Карьер № 2"
cd "$work"
xvfb-run -a -s '-screen 0 1600x900x24' sh -c "
    wine '$shot' start.bmp &&
    wine '$shot' project.bmp project-data &&
    wine '$shot' folder.bmp folder 'C:\\Объекты\\Участок Северный' &&
    wine '$shot' menu.bmp menu 'C:\\Объекты\\Карьер № 2' 'C:\\Объекты\\Участок Южный' \
        'C:\\Объекты\\Участок Северный'
    status=\$?
    wineserver -k
    exit \$status"
mkdir -p "$(dirname "$out")"
convert start.bmp "$out"
convert project.bmp "${out%.png}-project-data.png"
convert folder.bmp "${out%.png}-folder.png"
convert menu.bmp "${out%.png}-folder-menu.png"
rm -rf "$objects"
echo "$out"
