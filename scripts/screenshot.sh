#!/usr/bin/env bash
# Pictures of the window for the README: the window on a virtual screen, filled
# with the demo's example drawings, tab 0, tab 2 and the preview written to docs/.
set -euo pipefail
cd "$(dirname "$0")/.."
PLANDOCK_SETUP=--screenshots scripts/build.sh --target plandock-gui plandock_make_examples
bin=build/release
# A folder with a Japanese name, as the users' drawings have.
drawings=/tmp/plandock-screenshots/図面
pictures=/tmp/plandock-screenshots/png
rm -rf /tmp/plandock-screenshots
mkdir -p "$drawings" docs
"$bin/plandock_make_examples" "$drawings" >/dev/null
PLANDOCK_SCREENSHOTS="$pictures" xvfb-run -a -s "-screen 0 1280x800x24" \
  "$bin/plandock-gui" "$drawings/base_plan.jww" "$drawings/plumbing_overlay.jww" \
  "$drawings/electrical_overlay.jww"
cp "$pictures/window-files.png" "$pictures/window-batch.png" "$pictures/window-preview.png" docs/
echo "Wrote docs/window-files.png, docs/window-batch.png and docs/window-preview.png"

# The same window built for Windows, under Wine as a Japanese Windows (code page 932) on a
# virtual screen with a window manager: docs/windows-files.png and docs/windows-batch.png.
windows_pictures() {
  local build=build/windows-gui
  scripts/setup.sh wine wine64 g++-mingw-w64-x86-64-posix locales openbox
  mkdir -p "$build/locale"
  cmake --preset windows -B "$build" -DPLANDOCK_QT_WINDOWS="$(scripts/qt-windows.sh)" \
    -DPLANDOCK_TESTS=OFF >"$build/configure.log" || { cat "$build/configure.log"; exit 1; }
  cmake --build "$build" -j "$(nproc)" --target plandock-gui
  [ -d "$build/locale/ja_JP.UTF-8" ] || localedef -i ja_JP -f UTF-8 "$build/locale/ja_JP.UTF-8"
  export WINEPREFIX=$PWD/$build/wineprefix LOCPATH=$PWD/$build/locale
  export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  local ja=ja_JP.UTF-8
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    LC_ALL=$ja wineboot -i >"$build/wineboot.log" 2>&1 || { cat "$build/wineboot.log"; exit 1; }
    # The Japanese UI fonts of Windows, drawn with the host's Noto Sans CJK.
    local font
    for font in "MS UI Gothic" "MS Shell Dlg" "MS Shell Dlg 2" "Tahoma" "Segoe UI" "Yu Gothic UI" "Meiryo UI"; do
      LC_ALL=$ja wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$font" /d "Noto Sans CJK JP" /f >/dev/null
    done
    # Its desktop process, started without a screen, would keep the window hidden.
    wineserver -k
  fi
  local win_drawings="Z:${drawings//\//\\}" win_pictures="Z:${pictures//\//\\}\\windows"
  cat >"$build/session.sh" <<SESSION
#!/bin/sh
openbox >/dev/null 2>&1 &
LC_ALL=$ja PLANDOCK_SCREENSHOTS='$win_pictures' timeout 300 wine "$build/plandock-gui.exe" \
  '$win_drawings\\base_plan.jww' '$win_drawings\\plumbing_overlay.jww' \
  '$win_drawings\\electrical_overlay.jww'
SESSION
  xvfb-run -a -s "-screen 0 1280x800x24" sh "$build/session.sh"
  wineserver -k 2>/dev/null || true
  cp "$pictures/windows/window-files.png" docs/windows-files.png
  cp "$pictures/windows/window-batch.png" docs/windows-batch.png
  echo "Wrote docs/windows-files.png and docs/windows-batch.png"
}
windows_pictures
