#!/usr/bin/env bash
# The window as a Windows user gets it: plandock-gui.exe from the unpacked zip, in a
# fresh Wine prefix, on the windows platform (Xvfb and a window manager). Two sample
# drawings come on its command line, the destination is typed, Alt+G merges; the
# result must have the same bytes as the host build's merge of the same drawings.
#   merge_through_window.sh WINE_RUN PROGRAM_FOLDER HOST_PLANDOCK WORK
# WINE_RUN is the suite's Wine wrapper (PLANDOCK_WINEPREFIX names another prefix).
set -euo pipefail
wine_run=$1 program=$2/plandock-gui.exe host=$3 work=$4
samples=${PLANDOCK_SAMPLES:-$(dirname "$0")/../../../shared/samples}
samples=$(cd "$samples" 2>/dev/null && pwd -P || echo "$samples")
base=$samples/木造平面例.jww overlay=$samples/敷地図.jww
if [ ! -f "$base" ] || [ ! -f "$overlay" ]; then
  echo "Merge through the window SKIPPED: sample drawings missing in $samples"
  exit 0
fi
windows_path() { printf 'Z:%s' "${1//\//\\}"; }

rm -rf "$work" && mkdir -p "$work/host" "$work/windows"
export PLANDOCK_WINEPREFIX=$work/wineprefix
stop_wine() { WINEPREFIX=$PLANDOCK_WINEPREFIX wineserver -k 2>/dev/null || true; }
trap stop_wine EXIT
"$wine_run" wineboot -i >"$work/wineboot.log" 2>&1 || { cat "$work/wineboot.log"; exit 1; }
# Wine's desktop process, started without a screen, would keep every window from showing.
stop_wine

"$host" merge --base "$base" --out "$work/host/result.jww" "$overlay" 2>"$work/host.log" ||
  { cat "$work/host.log"; exit 1; }

result=$work/windows/result.jww
cat >"$work/session.sh" <<SESSION
#!/usr/bin/env bash
set -u
openbox >/dev/null 2>&1 &
"$wine_run" "$program" "$(windows_path "$base")" "$(windows_path "$overlay")" \
  >"$work/window.log" 2>&1 &
window=\$(timeout 120 xdotool search --sync --onlyvisible --name '^Plandock' | head -1)
[ -n "\$window" ] || { echo "the window did not open"; exit 1; }
xdotool windowfocus --sync "\$window"
sleep 2
# Alt+G without a destination: the message, then the focus on the destination's
# browse button; the next in the tab order is the destination's box.
xdotool key alt+g
box=\$(timeout 60 xdotool search --sync --onlyvisible --name '^Plandock\$' | head -1)
[ -n "\$box" ] || { echo "no message without a destination"; exit 1; }
# A key sent the moment the box has the focus can be lost: wait, and press
# again only while the box is still there (a Return too many would open 参照).
for _ in 1 2 3 4 5; do
  xdotool windowfocus --sync "\$box" 2>/dev/null
  sleep 1
  xdotool key Return
  sleep 1
  xdotool search --onlyvisible --name '^Plandock\$' >/dev/null || break
done
sleep 1
# The focus is on the destination's 参照; the field comes after its Jww button.
xdotool key Tab Tab ctrl+a
xdotool type --delay 20 '$(windows_path "$result")'
xdotool key alt+g
for _ in \$(seq 120); do [ -f "$result" ] && break; sleep 1; done
sleep 2
import -window root "$work/screen.png" 2>/dev/null
[ -f "$result" ] || { echo "no result after 120 s (screen: $work/screen.png)"; exit 1; }
xdotool key alt+x
sleep 2
SESSION
chmod +x "$work/session.sh"
timeout 300 xvfb-run -a -s "-screen 0 1280x800x24" "$work/session.sh"
cmp "$work/host/result.jww" "$result"
echo "Merge through the window: same bytes as the host build ($(stat -c %s "$result") bytes)"
