#!/bin/sh
# What a real screen reader says for ten steps of the page: Orca reading Chromium under a
# virtual display, its speech through speech-dispatcher and espeak-ng into a silent sink
# (libao's null driver), the keys typed on the display as a student types them (xdotool),
# a pause after each. Writes Orca's speech, in order, to the transcript and checks it:
# each step's events heard with their reasons, once, before the next step's key; nothing of
# the page in another language; in Portuguese, "execução" with its accents.
#   tests/web/orca_walk.sh [PAGE] [LANGUAGE] [PAUSE_MS] [TRANSCRIPT]
# PAGE: build/web/mlfq.html; LANGUAGE: pt, en or es (pt); PAUSE_MS: after each key (3000;
# 2000 is a hasty student); TRANSCRIPT: /tmp/mlfq-orca-LANGUAGE.txt. Needs Xvfb, openbox,
# orca, speech-dispatcher with espeak-ng, at-spi2-core, xdotool, Chromium, node and
# 'npm ci' in web/; exits 77 when one is missing, 1 when a check fails (the logs are then
# kept, and always with MLFQ_ORCA_KEEP=1).
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
page=$(realpath "${1:-$source_dir/build/web/mlfq.html}")
language=${2:-pt}
pause=${3:-3000}
transcript=${4:-/tmp/mlfq-orca-$language.txt}
for tool in Xvfb openbox orca speech-dispatcher xdotool dbus-run-session node "${CHROMIUM:-chromium}"; do
    command -v "$tool" >/dev/null || { echo "orca_walk: $tool is missing: skipped"; exit 77; }
done
[ -x /usr/libexec/at-spi-bus-launcher ] || { echo "orca_walk: at-spi2-core is missing: skipped"; exit 77; }
[ -f "$page" ] && [ -d "$source_dir/web/node_modules/puppeteer-core" ] ||
    { echo "orca_walk: the page or web/node_modules is missing: skipped"; exit 77; }

work=$(mktemp -d /tmp/mlfq-orca-XXXXXX)
mkdir -m 700 "$work/run" && mkdir "$work/home"
display=77
while [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
sleep 2
export DISPLAY=":$display" XDG_RUNTIME_DIR="$work/run" HOME="$work/home" TZ=UTC
export MLFQ_ORCA_WORK="$work" MLFQ_ORCA_PAGE="$page" MLFQ_ORCA_LANGUAGE="$language" \
       MLFQ_ORCA_PAUSE="$pause" MLFQ_ORCA_TRANSCRIPT="$transcript" \
       MLFQ_PUPPETEER="$source_dir/web/node_modules/puppeteer-core" CHROMIUM="${CHROMIUM:-chromium}" \
       MLFQ_ORCA_DRIVER="$source_dir/tests/web/orca_walk.mjs"

# Inside one D-Bus session: the accessibility bus, a window manager (Orca speaks only for
# the active window), Orca with its debug log, Chromium with its accessibility on, then
# the keys. Orca writes its log when it stops.
dbus-run-session -- sh -c '
    mkdir -p "$HOME/.config/speech-dispatcher"
    printf "AudioOutputMethod \"libao\"\nAddModule \"espeak-ng\" \"sd_espeak-ng\" \"espeak-ng.conf\"\nDefaultModule espeak-ng\n" \
        >"$HOME/.config/speech-dispatcher/speechd.conf"
    printf "default_driver=null\n" >"$HOME/.libao"
    export ACCESSIBILITY_ENABLED=1 GTK_MODULES=gail:atk-bridge
    /usr/libexec/at-spi-bus-launcher --launch-immediately >"$MLFQ_ORCA_WORK/atspi.log" 2>&1 &
    bus=$!
    sleep 1
    openbox >"$MLFQ_ORCA_WORK/openbox.log" 2>&1 &
    wm=$!
    orca --replace --debug-file="$MLFQ_ORCA_WORK/orca.log" >"$MLFQ_ORCA_WORK/orca.out" 2>&1 &
    reader=$!
    sleep 6
    "$CHROMIUM" --force-renderer-accessibility --no-sandbox --no-first-run --disable-features=Translate \
        --disable-gpu --user-data-dir="$MLFQ_ORCA_WORK/profile" --remote-debugging-port=9333 \
        --window-size=1280,1000 --app="file://$MLFQ_ORCA_PAGE#idioma=$MLFQ_ORCA_LANGUAGE" >"$MLFQ_ORCA_WORK/chromium.log" 2>&1 &
    browser=$!
    sleep 15
    node "$MLFQ_ORCA_DRIVER" keys
    echo $? >"$MLFQ_ORCA_WORK/keys.status"
    sleep 8
    kill -INT $reader
    sleep 4
    kill $browser $reader $wm $bus 2>/dev/null
    daemon=$(cat "$XDG_RUNTIME_DIR/speech-dispatcher/pid/speech-dispatcher.pid" 2>/dev/null)
    [ -n "$daemon" ] && kill "$daemon"
    sleep 1
' 2>"$work/session.log"
kill $xvfb
status=1
[ "$(cat "$work/keys.status" 2>/dev/null)" = 0 ] &&
    node "$MLFQ_ORCA_DRIVER" check && status=0
[ $status = 0 ] && [ -z "${MLFQ_ORCA_KEEP:-}" ] && rm -rf "$work" || echo "orca_walk: the logs are in $work"
exit $status
