#!/bin/sh
# The real program started with a folder, `Vemra_r FOLDER`, under a virtual X
# server (Xvfb), read from outside as the window system sees it: the caption
# of the main window (xwininfo), a box standing over it (its title, the window
# it belongs to, WM_TRANSIENT_FOR, and its place), the folder the program
# holds open (/proc) and the settings file it keeps the folder in, and the
# tolerance typed there.
#   start_folder_test.sh PROGRAM
# Exits 77 (skipped) when xvfb-run, xwininfo or xprop is missing.
set -u
program=$1
case $program in /*) ;; *) program=$(pwd)/$program ;; esac
for tool in xvfb-run xwininfo xprop; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is missing"; exit 77; }
done
if [ -z "${VEMRA_INSIDE_XVFB-}" ]; then
    VEMRA_INSIDE_XVFB=1 exec xvfb-run -a -s "-screen 0 1600x900x24" sh "$0" "$program"
fi

export LC_ALL=C.UTF-8  # the X tools print the Cyrillic captions as they are
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
start="$work/старт"
object="$work/Объект №1 (съёмка)"
mkdir -p "$start" "$object" "$start/-reverse" "$work/home"
export HOME="$work/home" XDG_CONFIG_HOME="$work/config"
export QT_QPA_PLATFORM=xcb
settings="$XDG_CONFIG_HOME/vemra/Vemra_r.ini"
caption="Vemra_r, v 5.2 - Вычисление координат точек отдельного теодолитного хода (рулетка, инвар)"
failures=0
fail() {
    echo "FAILED: $1" >&2
    # What the program wrote to its error output (a sanitizer's report too).
    [ -s "$work/stderr" ] && sed 's/^/    /' "$work/stderr" >&2
    failures=$((failures + 1))
}

# The mapped top-level windows of the program, one a line: id, then the rest
# of xwininfo's line ("name": (class) WxH+X+Y ...).
windows() {
    xwininfo -root -tree | awk '/^     0x/ && /\("Vemra_r" "Vemra_r"\)/' | while read -r id rest; do
        if xwininfo -id "$id" | grep -q 'Map State: IsViewable'; then
            echo "$id $rest"
        fi
    done
}
main_window() { windows | grep -F "\"$caption" | head -n 1; }
box_window() { windows | grep -F ' "Vemra_r": ' | head -n 1; }

# run LABEL ARGUMENTS...: starts the program in the start folder and waits
# for its window (and a moment more, for a box to come). The wait is long
# enough for the sanitizers' build on a busy machine, which starts slowly.
run() {
    rm -rf "$XDG_CONFIG_HOME"
    (cd "$start" && exec "$program" "$@") 2>"$work/stderr" &
    pid=$!
    tries=0
    while [ -z "$(main_window)" ] && [ "$tries" -lt 150 ]; do
        sleep 0.2
        tries=$((tries + 1))
    done
    sleep 1
}
stop() {
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    pid=
    tries=0
    while [ -n "$(windows)" ] && [ "$tries" -lt 25 ]; do
        sleep 0.2
        tries=$((tries + 1))
    done
}
# The caption of the main window as its title property holds it.
shown_caption() {
    xprop -id "$(main_window | cut -d' ' -f1)" _NET_WM_NAME | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p'
}
# The folder the program holds open, its working folder's descriptor.
held_folders() {
    for fd in /proc/"$pid"/fd/*; do
        target=$(readlink "$fd") || continue
        [ -d "$target" ] && echo "$target"
    done
}
expect_caption() {
    found=$(shown_caption)
    [ "$found" = "$caption — $2" ] || fail "$1: the caption is «$found»"
}
expect_no_box() { [ -z "$(box_window)" ] || fail "$1: a box is shown: $(box_window)"; }
# A box titled "Vemra_r" that belongs to the main window and stands over it.
expect_box_over_window() {
    box=$(box_window)
    if [ -z "$box" ]; then
        fail "$1: no box"
        return
    fi
    main_id=$(main_window | cut -d' ' -f1)
    xprop -id "$(echo "$box" | cut -d' ' -f1)" WM_TRANSIENT_FOR | grep -q "# $main_id\$" ||
        fail "$1: the box is not the main window's"
    # WxH+X+Y of each; the box's centre inside the main window.
    geometry() { echo "$1" | grep -o '[0-9]*x[0-9]*+[0-9]*+[0-9]*' | head -n 1 | tr 'x+' '  '; }
    set -- "$1" $(geometry "$box") $(geometry "$(main_window)")
    cx=$(($4 + $2 / 2))
    cy=$(($5 + $3 / 2))
    [ "$cx" -gt "$8" ] && [ "$cx" -lt $(($8 + $6)) ] && [ "$cy" -gt "$9" ] &&
        [ "$cy" -lt $(($9 + $7)) ] || fail "$1: the box is not over the window"
}

echo "== a folder that opens"
run "$object"
expect_caption "folder" "$object"
expect_no_box "folder"
held_folders | grep -qxF "$object" || fail "folder: the program does not hold it open"
held_folders | grep -qxF "$start" && fail "folder: the program still holds the start folder"
grep -qF "=$object" "$settings" 2>/dev/null || fail "folder: not kept in $settings"
stop

echo "== a folder that does not exist"
run "$work/нет такой"
expect_caption "missing folder" "$start"
expect_box_over_window "missing folder"
held_folders | grep -qxF "$start" || fail "missing folder: the program left the start folder"
[ ! -e "$settings" ] || fail "missing folder: the settings were written"
stop

echo "== a file instead of a folder"
echo "my notes" >"$start/Thdat.txt"
run "$start/Thdat.txt"
expect_caption "file" "$start"
expect_box_over_window "file"
[ "$(cat "$start/Thdat.txt")" = "my notes" ] || fail "file: Thdat.txt changed"
stop

echo "== the toolkit's options before --, a folder named like one after it"
run -platform xcb -- -reverse
expect_caption "after --" "$start/-reverse"
expect_no_box "after --"
stop

echo "== two folders"
run "$object" "$start/-reverse"
expect_caption "two folders" "$start"
expect_box_over_window "two folders"
stop

# The tolerance typed for the object is kept when the program ends through
# "Выход" and shown again at the next start in that folder (xdotool clicks
# in the window, at the form's places; skipped without xdotool).
if command -v xdotool >/dev/null; then
    echo "== a tolerance typed for the folder"
    rm -rf "$XDG_CONFIG_HOME"
    (cd "$start" && exec "$program" "$object") 2>"$work/stderr" &
    pid=$!
    tries=0
    while [ -z "$(main_window)" ] && [ "$tries" -lt 50 ]; do
        sleep 0.2
        tries=$((tries + 1))
    done
    sleep 1
    main_id=$(main_window | cut -d' ' -f1)
    # The client area's corner on the screen.
    corner=$(xwininfo -id "$main_id" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF} END {print x, y}')
    set -- $corner
    # Edit24 (mb) at 426,518 36x21; BitBtn1 "Выход" at 1216,12 75x25.
    xdotool mousemove $(($1 + 444)) $(($2 + 528)) click --repeat 3 1
    xdotool type --delay 50 15
    sleep 0.5
    xdotool mousemove $(($1 + 1253)) $(($2 + 24)) click 1
    tries=0
    while kill -0 "$pid" 2>/dev/null && [ "$tries" -lt 50 ]; do
        sleep 0.2
        tries=$((tries + 1))
    done
    kill -0 "$pid" 2>/dev/null && fail "tolerance: the program did not end through Выход"
    pid=
    grep -qF "mb=15" "$settings" 2>/dev/null || fail "tolerance: not kept in $settings"
    [ "$(grep -c '^\[Tolerances:' "$settings" 2>/dev/null)" = 1 ] ||
        fail "tolerance: not one folder's section in $settings"
fi

if [ "$failures" -ne 0 ]; then
    echo "start folder checks: $failures failed" >&2
    exit 1
fi
echo "start folder checks: all passed"
