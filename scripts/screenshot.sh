#!/bin/sh
# Screenshots of the main window for the documentation.
#
# Starts the built Vemra_r under a virtual X server (Xvfb, screen 1600 x 900,
# the screen the window was drawn for) in an object's folder given on its
# command line, waits for its window, saves the window as a PNG and stops the
# program and the server. With the small window manager jwm installed the
# window is taken with its frame, so that the title bar shows the caption with
# the object's folder; without it (a bare Xvfb draws no title bar) the client
# area alone, as before.
# A second PNG shows the project data layout and a third the question box of
# the test example over the window, rendered without a display by the
# window-shot helper of the window tests.
#
# Usage: scripts/screenshot.sh [output.png] [build folder]
#   output.png    default docs/window.png; the project data layout goes next
#                 to it as <name>-project-data.png, the question box as
#                 <name>-question.png
#   build folder  default build/default (the folder of the default preset)
# Needs: xvfb, xauth, x11-utils (xwininfo), imagemagick (import); jwm for the
# title bar.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/docs/window.png}
build=${2:-$root/build/default}
case $out in /*) ;; *) out=$(pwd)/$out ;; esac
case $build in /*) ;; *) build=$(pwd)/$build ;; esac

program=$build/src/app/Vemra_r
shot=$build/tests/ui/vemra_window_shot
for file in "$program" "$shot"; do
    if [ ! -x "$file" ]; then
        echo "screenshot.sh: $file not built (configure with VEMRA_BUILD_UI=ON and build)" >&2
        exit 1
    fi
done
for tool in xvfb-run xwininfo import; do
    command -v "$tool" >/dev/null || { echo "screenshot.sh: $tool is missing" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM
mkdir -p "$(dirname "$out")"

# The window manager's look: one desktop, no tray, the title in DejaVu Sans.
cat >"$work/jwmrc" <<'JWMRC'
<?xml version="1.0"?>
<JWM>
    <WindowStyle>
        <Font>DejaVu Sans-10</Font>
        <Width>4</Width>
        <Height>22</Height>
        <Corner>0</Corner>
        <Foreground>#333333</Foreground>
        <Background>#D8D8D8</Background>
        <Active>
            <Foreground>#FFFFFF</Foreground>
            <Background>#3A6EA5</Background>
        </Active>
    </WindowStyle>
    <Desktops width="1" height="1"/>
</JWM>
JWMRC

# Inside the X server: start the window manager (when there is one) and the
# program in the object's folder, wait until its window is mapped, capture it
# (with its frame under the window manager), stop both.
cat >"$work/capture.sh" <<'INNER'
#!/bin/sh
set -eu
program=$1
out=$2
cd "$3"
object=$4
manager=
if command -v jwm >/dev/null; then
    jwm -f "$5" 2>/dev/null &
    manager=$!
    sleep 1
fi
XDG_CONFIG_HOME="$3/.config" "$program" "$object" &
pid=$!
window=
tries=0
while [ -z "$window" ] && [ "$tries" -lt 50 ]; do
    sleep 0.2
    tries=$((tries + 1))
    window=$(xwininfo -root -tree 2>/dev/null |
             awk '/"Vemra_r, v 5\.2/ && / 1293x582/ { print $1; exit }')
done
if [ -z "$window" ]; then
    kill "$pid" 2>/dev/null || true
    [ -z "$manager" ] || kill "$manager" 2>/dev/null || true
    echo "screenshot.sh: the window did not appear" >&2
    exit 1
fi
sleep 1  # let it paint
if [ -n "$manager" ]; then
    # The frame the window manager put around the window, its title bar with it.
    window=$(xwininfo -children -id "$window" | awk '/Parent window id:/ { print $4 }')
fi
import -window "$window" "$out"
kill "$pid"
wait "$pid" 2>/dev/null || true
[ -z "$manager" ] || kill "$manager" 2>/dev/null || true
INNER

mkdir -p "$work/folder" "$work/Объекты/Участок 12"
xvfb-run -a -s "-screen 0 1600x900x24" sh "$work/capture.sh" "$program" "$out" "$work/folder" \
    "$work/Объекты/Участок 12" "$work/jwmrc"
echo "saved $out"

for mode in project-data question; do
    second=${out%.png}-$mode.png
    (cd "$work/folder" && QT_QPA_PLATFORM=offscreen "$shot" "$second" "$mode")
    echo "saved $second"
done
