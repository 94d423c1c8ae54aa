#!/usr/bin/env bash
# Builds the Debian package (scripts/package.sh) and checks it as a user's
# machine takes it: lintian finds no error, the control data and the desktop
# entry are sound, the manual pages render without warnings, and the unpacked
# programs work: vemra-cli computes the test example to the hand-made
# coordinate file, and the menu's launcher starts the window in ~/Vemra_r.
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
check "desktop-file-validate" desktop-file-validate "$pkgroot/usr/share/applications/vemra.desktop"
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
printf '#!/bin/sh\npwd\n' > "$stub/bin/Vemra_r"
chmod +x "$stub/bin/Vemra_r"
launcher="$stub/libexec/vemra/vemra-start"
launch() { "$launcher" 2>/dev/null; }
refused_with_home() { ! HOME="$1" "$launcher" 2>/dev/null; }

home="$work/home of O'Brien \$x"
mkdir -p "$home"
check "first start makes ~/Vemra_r and starts there" \
    test "$(HOME="$home" launch)" = "$home/Vemra_r"
check "a later start enters the same folder" test "$(HOME="$home/" launch)" = "$home/Vemra_r"
check "started by a relative name" \
    test "$(cd "$stub" && HOME="$home" ./libexec/vemra/vemra-start)" = "$home/Vemra_r"
# Without HOME the account's home folder comes from the user database.
printf '%s\n' "x:x:0:0::$home:/bin/sh" > "$work/fakebin/passwd"
printf '#!/bin/sh\ncat "%s"\n' "$work/fakebin/passwd" > "$work/fakebin/getent"
chmod +x "$work/fakebin/getent"
check "without HOME, the account's home folder" \
    test "$(env -u HOME PATH="$work/fakebin:$PATH" "$launcher")" = "$home/Vemra_r"
check "HOME=/ refused" refused_with_home /
check "a missing home folder refused" refused_with_home "$work/none"
other="$work/other"
mkdir -p "$other"
echo "my notes" > "$other/Vemra_r"
check "a file named Vemra_r refused" refused_with_home "$other"
check "the file named Vemra_r left as it was" test "$(cat "$other/Vemra_r")" = "my notes"

# The real window, offscreen: its working folder is the new ~/Vemra_r.
real_home="$work/real"
mkdir -p "$real_home"
HOME="$real_home" QT_QPA_PLATFORM=offscreen "$pkgroot/usr/libexec/vemra/vemra-start" &
window=$!
cwd=""
for _ in $(seq 50); do
    cwd="$(readlink "/proc/$window/cwd" || true)"
    [ "$cwd" = "$real_home/Vemra_r" ] && [ "$(readlink "/proc/$window/exe" || true)" = "$pkgroot/usr/bin/Vemra_r" ] && break
    sleep 0.2
done
kill "$window" 2>/dev/null || true
wait "$window" 2>/dev/null || true
check "the window runs in ~/Vemra_r" test "$cwd" = "$real_home/Vemra_r"

if [ "$failures" -ne 0 ]; then
    echo "package checks: $failures failed" >&2
    exit 1
fi
echo "package checks: all passed"
