#!/usr/bin/env bash
# Builds the Debian package (scripts/package.sh) and checks it as a user's
# machine takes it: lintian finds no error, the control data and the desktop
# entry are sound, the manual pages render without warnings, and the unpacked
# programs work: vemra-cli computes the test example to the hand-made
# coordinate file, and the menu's launcher starts the window in ~/Vemra_r or
# in the object's folder it is given.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

bash scripts/package.sh
debs=(build/package/vemra_*.deb)
[ ${#debs[@]} -eq 1 ] || { echo "expected one package, found: ${debs[*]}" >&2; exit 1; }
deb="$root/${debs[0]}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
check() {  # check DESCRIPTION COMMAND...: runs the command, counts a failure
    local description="$1"
    shift
    if "$@"; then
        echo "ok: $description"
    else
        echo "FAILED: $description" >&2
        failures=$((failures + 1))
    fi
}

echo "== lintian"
check "lintian finds no error" lintian --fail-on error --tag-display-limit 0 "$deb"

echo "== control data"
field() { dpkg-deb --field "$deb" "$1"; }
check "name, version and architecture" \
    test "$(field Package) $(field Version) $(field Architecture)" = "vemra 5.2-1 $(dpkg --print-architecture)"
contains() { [[ "$1" == *"$2"* ]]; }
check "dependencies computed from the programs: libc6" contains "$(field Depends)" "libc6 ("
check "dependencies computed from the programs: Qt Widgets" contains "$(field Depends)" "libqt6widgets6 ("
check "Qt's Russian translations recommended" contains "$(field Recommends)" qt6-translations-l10n
check "description in English" contains "$(field Description)" "theodolite traverse"
check "description in Russian" contains "$(field Description)" "теодолитного хода"

pkgroot="$work/root"
dpkg-deb -x "$deb" "$pkgroot"

echo "== desktop entry, icons, manual pages"
desktop="$pkgroot/usr/share/applications/vemra.desktop"
check "desktop-file-validate" desktop-file-validate "$desktop"
# A folder opened with the entry or dropped on it reaches the launcher.
check "the entry passes a folder to its launcher" \
    grep -qx 'Exec=/usr/libexec/vemra/vemra-start %f' "$desktop"
check "the entry opens folders" grep -qx 'MimeType=inode/directory;' "$desktop"
is_png_of_size() { [[ "$(file -b "$1")" == "PNG image data, $2 x $2,"* ]]; }
for size in 16 22 24 32 48 64 128 256; do
    check "icon ${size}x${size}" \
        is_png_of_size "$pkgroot/usr/share/icons/hicolor/${size}x${size}/apps/vemra.png" "$size"
done
check "scalable icon" test -s "$pkgroot/usr/share/icons/hicolor/scalable/apps/vemra.svg"
renders_cleanly() {  # man prints the page's roff warnings on standard error
    local warnings
    warnings="$(MANWIDTH=80 man --warnings -l "$1" 2>&1 >/dev/null)"
    [ -z "$warnings" ] || { echo "$warnings" >&2; return 1; }
}
for page in usr/share/man/man1/vemra-cli.1.gz usr/share/man/man1/Vemra_r.1.gz \
    usr/share/man/ru/man1/vemra-cli.1.gz usr/share/man/ru/man1/Vemra_r.1.gz; do
    check "manual page $page" renders_cleanly "$pkgroot/$page"
done

echo "== the unpacked vemra-cli"
cli="$pkgroot/usr/bin/vemra-cli"
fixtures="$root/tests/fixtures/test_example"
check "vemra-cli --version says the package's version" contains "$("$cli" --version)" " 5.2"
mkdir "$work/example"
check "test example and computation" "$cli" -C "$work/example" --yes test-example compute
check "Vemra.txt byte for byte" cmp "$work/example/Vemra.txt" "$fixtures/Vemra.txt"
check "Thlst.txt byte for byte" cmp "$work/example/Thlst.txt" "$fixtures/Thlst.txt"

echo "== the menu's launcher"
# The shipped script, beside a stand-in window that reports its working folder.
stub="$work/stub"
mkdir -p "$stub/libexec/vemra" "$stub/bin" "$work/fakebin"
cp "$pkgroot/usr/libexec/vemra/vemra-start" "$stub/libexec/vemra/"
# The stand-in prints its folder, then each argument it was given on a line.
printf '#!/bin/sh\npwd\nprintf "%%s\\n" "$@"\n' > "$stub/bin/Vemra_r"
chmod +x "$stub/bin/Vemra_r"
launcher="$stub/libexec/vemra/vemra-start"
launch() { "$launcher" "$@" 2>/dev/null | head -n 1; }
arguments_of() { "$launcher" "$@" 2>/dev/null | tail -n +2; }
refused_with_home() { ! HOME="$1" "$launcher" 2>/dev/null; }

home="$work/home of O'Brien \$x"
mkdir -p "$home"
check "first start makes ~/Vemra_r and starts there" \
    test "$(HOME="$home" launch)" = "$home/Vemra_r"
check "a later start enters the same folder" test "$(HOME="$home/" launch)" = "$home/Vemra_r"
check "started by a relative name" \
    test "$(cd "$stub" && HOME="$home" ./libexec/vemra/vemra-start | head -n 1)" = "$home/Vemra_r"
# Without HOME the account's home folder comes from the user database.
printf '%s\n' "x:x:0:0::$home:/bin/sh" > "$work/fakebin/passwd"
printf '#!/bin/sh\ncat "%s"\n' "$work/fakebin/passwd" > "$work/fakebin/getent"
chmod +x "$work/fakebin/getent"
check "without HOME, the account's home folder" \
    test "$(env -u HOME PATH="$work/fakebin:$PATH" "$launcher" | head -n 1)" = "$home/Vemra_r"
# An object's folder given: passed on after "--" as it is, blanks, Cyrillic,
# quotes, a leading dash and all; a relative one made absolute against the
# folder the launcher was started in; the launcher still enters ~/Vemra_r.
objects="$work/objects"
for name in "Участок 1 (съёмка)" "-reverse" "it's \$x & [*]"; do
    mkdir -p "$objects/$name"
    check "folder «$name» passed on intact" \
        test "$(HOME="$home" arguments_of "$objects/$name")" = "$(printf -- '--\n%s' "$objects/$name")"
done
check "started with a folder, still in ~/Vemra_r" \
    test "$(HOME="$home" launch "$objects/-reverse")" = "$home/Vemra_r"
check "a relative folder made absolute" \
    test "$(cd "$objects" && HOME="$home" arguments_of -reverse)" = "$(printf -- '--\n%s' "$objects/-reverse")"
check "without a folder, no argument but --" test "$(HOME="$home" arguments_of)" = "--"
check "HOME=/ refused" refused_with_home /
check "a missing home folder refused" refused_with_home "$work/none"
other="$work/other"
mkdir -p "$other"
echo "my notes" > "$other/Vemra_r"
check "a file named Vemra_r refused" refused_with_home "$other"
check "the file named Vemra_r left as it was" test "$(cat "$other/Vemra_r")" = "my notes"

# The real window, offscreen: its working folder is the new ~/Vemra_r, or the
# object's folder it was given, which it holds open (a descriptor of the
# folder) and keeps in the user's settings; a folder it refuses leaves it in
# ~/Vemra_r (the refusal's box then waits, unseen, offscreen).
real_home="$work/real"
mkdir -p "$real_home"
holds() {  # holds PID FOLDER: the process has the folder open
    local fd
    for fd in /proc/"$1"/fd/*; do
        [ "$(readlink "$fd" || true)" = "$2" ] && return 0
    done
    return 1
}
# start_window HOLDS WRITES [FOLDER]: runs the installed launcher, waits until
# the window holds the folder HOLDS and (unless empty) the file WRITES is there.
start_window() {
    local held="$1" written="$2" window cwd="" tries
    shift 2
    HOME="$real_home" XDG_CONFIG_HOME="$real_home/.config" QT_QPA_PLATFORM=offscreen \
        "$pkgroot/usr/libexec/vemra/vemra-start" "$@" 2>/dev/null &
    window=$!
    for tries in $(seq 50); do
        cwd="$(readlink "/proc/$window/cwd" || true)"
        [ "$cwd" = "$real_home/Vemra_r" ] &&
            [ "$(readlink "/proc/$window/exe" || true)" = "$pkgroot/usr/bin/Vemra_r" ] &&
            holds "$window" "$held" && { [ -z "$written" ] || [ -e "$written" ]; } && break
        sleep 0.2
    done
    sleep 0.5  # a refusal, had it come, would have come by now
    holds "$window" "$held" || cwd="$cwd (not holding $held)"
    kill "$window" 2>/dev/null || true
    wait "$window" 2>/dev/null || true
    echo "$cwd"
}
check "the window runs in ~/Vemra_r" \
    test "$(start_window "$real_home/Vemra_r" "")" = "$real_home/Vemra_r"
object="$objects/Участок 1 (съёмка)"
settings="$real_home/.config/vemra/Vemra_r.ini"
check "the window given a folder works in it" \
    test "$(start_window "$object" "$settings" "$object")" = "$real_home/Vemra_r"
kept_in_settings() { tr -d '\r' <"$settings" | grep -qxF "Folder1=$object"; }  # lines end in CR LF
check "the folder kept in the user's settings" kept_in_settings
rm -f "$settings"
check "a folder refused: the window works in ~/Vemra_r" \
    test "$(start_window "$real_home/Vemra_r" "" "$objects/нет такой")" = "$real_home/Vemra_r"
check "a folder refused is not kept" test ! -e "$settings"

if [ "$failures" -ne 0 ]; then
    echo "package checks: $failures failed" >&2
    exit 1
fi
echo "package checks: all passed"
