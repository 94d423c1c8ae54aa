#!/usr/bin/env bash
# The Windows programs, built on Debian and tested under wine:
#   1. installs what is missing (mingw-w64, wine, NSIS, ...);
#   2. creates a wine prefix under /tmp (once);
#   3. cross-builds vemra-cli.exe, Vemra_r.exe (when its target exists), the
#      core and console tests, and runs the tests under wine;
#   4. runs vemra-cli.exe on a Russian Windows (ANSI code page 1251);
#   5. makes the installer Vemra_r-5.2-setup.exe and the portable
#      Vemra_r-5.2-win64.zip in build/windows/, installs silently, runs the
#      installed console program through the test example in the user's
#      folder, and uninstalls, checking that the user's files stay.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

bash scripts/deps.sh windows
jobs="${JOBS:-$(nproc)}"
version=5.2
build="$root/build/windows"

# WINEPREFIX may name another prefix (one per person or job sharing the
# machine); the tests run in the same one.
export WINEPREFIX="${WINEPREFIX:-/tmp/vemra-wine}" WINEARCH=win64 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "windows.sh: creating the wine prefix $WINEPREFIX"
    wineboot -i
    wineserver -w
    # A crash must end the program, not wait for a person at a dialog.
    wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null
    wineserver -w
    # Wine links Documents, Desktop... to the home folder: the installer test
    # would write there. The prefix gets folders of its own.
    for link in "$WINEPREFIX"/drive_c/users/*/*; do
        if [ -L "$link" ]; then
            rm "$link"
            mkdir "$link"
        fi
    done
fi

cmake --preset windows
cmake --build --preset windows -j "$jobs"
# The test preset's settings, in this script's wine prefix.
tests=(--test-dir "$build" --output-on-failure --timeout 900)
ctest "${tests[@]}" -j "$jobs" -LE display
# The window's tests need a display: one Xvfb for the step, with a wineserver
# started inside it (one started without a display spoils later runs).
wineserver -k 2>/dev/null || true
wineserver -w
xvfb-run -a -s '-screen 0 1600x900x24' ctest "${tests[@]}" -L display
wineserver -k 2>/dev/null || true

cli="$build/src/cli/vemra-cli.exe"
window="$build/src/app/Vemra_r.exe"
[ -f "$window" ] || window=""
work="$(mktemp -d /tmp/vemra-windows.XXXXXX)"
trap 'wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
fail() {
    echo "windows.sh: $*" >&2
    exit 1
}

# A Russian Windows: wine takes the ANSI code page 1251 from the locale
# ru_RU.UTF-8, built here without touching the system's locales. The
# printable report comes out in Windows-1251 without --code-page.
localedef -i ru_RU -f UTF-8 "$work/ru_RU.UTF-8" 2>/dev/null || true
mkdir "$work/Отчёт"
(
    cd "$work/Отчёт"
    wineserver -k 2>/dev/null || true  # the wineserver takes the locale at start
    LOCPATH="$work" LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8 wine "$cli" --yes test-example compute \
        report --verified-by "А.А. Петров" >/dev/null
    wineserver -w
)
cmp "$work/Отчёт/Thlst.txt" tests/reports/expected/TestExampleReport.cp1251.txt ||
    fail "the report under a Russian wine is not the Windows-1251 report"
wineserver -k 2>/dev/null || true
echo "windows.sh: the report under LANG=ru_RU.UTF-8 (code page 1251) is right"

# The packages.
dist="$work/dist"
mkdir "$dist"
cp "$cli" "$dist/"
# The licence and the third-party notices, with Windows line ends.
sed 's/$/\r/' LICENSE > "$dist/LICENSE.txt"
sed 's/$/\r/' THIRD-PARTY-NOTICES.txt > "$dist/THIRD-PARTY-NOTICES.txt"
nsis=(-V2 -DBUILD_DIR="$dist" -DICON="$(cat "$build/icon-path.txt")"
      -DOUT_FILE="$build/Vemra_r-$version-setup.exe")
if [ -n "$window" ]; then
    cp "$window" "$dist/"
    nsis+=(-DWINDOW_PROGRAM)
else
    echo "windows.sh: Vemra_r.exe is not built (no Windows window target yet):" \
         "the installer and the zip hold vemra-cli.exe only" >&2
fi
makensis "${nsis[@]}" packaging/windows/Vemra_r.nsi
rm -f "$build/Vemra_r-$version-win64.zip"
(cd "$dist" && cmake -E tar cf "$build/Vemra_r-$version-win64.zip" --format=zip -- *.exe *.txt)

# Install silently, run the installed console program in the user's folder
# through the test example, compare the coordinate file, uninstall.
wine "$build/Vemra_r-$version-setup.exe" /S
wineserver -w
installed="$(winepath -u 'C:\Program Files\Vemra_r')"
documents="$(winepath -u "$(wine cmd /c 'echo %USERPROFILE%' | tr -d '\r')")"
user_folder="$(find "$documents" -maxdepth 2 -type d -name Vemra_r -print -quit)"
[ -f "$installed/vemra-cli.exe" ] || fail "the installer did not install vemra-cli.exe"
[ -z "$window" ] || [ -f "$installed/Vemra_r.exe" ] || fail "the installer did not install Vemra_r.exe"
[ -n "$user_folder" ] || fail "the installer did not create the user's folder in Documents"
[ -f "$installed/LICENSE.txt" ] && [ -f "$installed/THIRD-PARTY-NOTICES.txt" ] ||
    fail "the installer did not install the licence and the third-party notices"
# The desktop's shortcut, on which an object's folder is dropped.
desktop_link="$(find "$documents" -maxdepth 3 -path '*/Desktop/Vemra_r.lnk' -print -quit)"
[ -z "$window" ] || [ -n "$desktop_link" ] || fail "the installer made no shortcut on the desktop"
(cd "$user_folder" && wine "$installed/vemra-cli.exe" --yes test-example compute >/dev/null)
cmp "$user_folder/Vemra.txt" tests/fixtures/test_example/Vemra.txt ||
    fail "the installed program's Vemra.txt differs from the test example's"
wine "$installed/uninstall.exe" /S "_?=$(winepath -w "$installed")"
wineserver -w
[ ! -f "$installed/vemra-cli.exe" ] || fail "the uninstaller left vemra-cli.exe"
[ -z "$desktop_link" ] || [ ! -e "$desktop_link" ] || fail "the uninstaller left the desktop's shortcut"
[ -f "$user_folder/Vemra.txt" ] && [ -f "$user_folder/Obcat.txt" ] ||
    fail "the uninstaller removed the user's files"
rm -rf "$user_folder" "$installed"

echo "windows.sh: all Windows checks passed"
ls -l "$build/Vemra_r-$version-setup.exe" "$build/Vemra_r-$version-win64.zip" "$cli" ${window:+"$window"}
