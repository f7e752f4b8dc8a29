#!/usr/bin/env bash
# Provides Qt 6 for Windows (MinGW-w64, shared libraries) for the cross build of
# plandock-gui.exe, and prints its folder. The tree is kept in one cached place
# outside the build tree, $PLANDOCK_QT_CACHE (default ~/.cache/plandock), as qt6-mingw/:
# - unpacked from ../shared/qt-mingw/qt6.4.2-mingw-w64-x86_64.tar.xz when that is present
#   (seconds);
# - else built from Debian's own qt6-base source package, the same version as the host's
#   Qt tools (about 26 minutes on 2 cores, once; needs root for the packages and the
#   deb-src entry).
# Progress goes to standard error; standard output is the folder alone.
set -euo pipefail
cd "$(dirname "$0")/.."
version=6.4.2
cache=${PLANDOCK_QT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/plandock}
prefix=$cache/qt6-mingw
tarball=../shared/qt-mingw/qt$version-mingw-w64-x86_64.tar.xz
say() { echo "qt-windows: $*" >&2; }

ready() { [ -f "$prefix/lib/cmake/Qt6Widgets/Qt6WidgetsConfig.cmake" ] && [ -f "$prefix/.complete" ]; }

unpack_shared() {
  say "unpacking $tarball into $cache"
  rm -rf "$prefix" "$prefix.part"
  mkdir -p "$prefix.part"
  tar -C "$prefix.part" -xJf "$tarball"
  mv "$prefix.part/qt6-mingw" "$prefix"
  rmdir "$prefix.part"
}

# A deb-src entry beside each deb entry of the machine's sources, when there is none.
add_source_entries() {
  if grep -rqsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    return 0
  fi
  say "adding deb-src entries beside the deb entries"
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    sed 's/^Types: deb$/Types: deb-src/' "$f" >"/etc/apt/sources.list.d/plandock-src-$(basename "$f")"
  done
  if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb \(.*\)$/deb-src \1/p' /etc/apt/sources.list >/etc/apt/sources.list.d/plandock-src.list
  fi
  apt-get update -q >&2
}

# Downloads Debian's qt6-base source into $1 and prints the unpacked source folder.
fetch_source() {
  local work=$1
  add_source_entries
  (cd "$work" && apt-get source --download-only qt6-base >&2)
  local orig
  orig=$(ls "$work"/qt6-base_"$version"*.orig.tar.xz) ||
    { say "Debian's qt6-base source is not version $version, the host's Qt tools' version"; exit 1; }
  tar -C "$work" -xJf "$orig"
  echo "$work/qtbase-everywhere-src-$version"
}

build_from_source() {
  [ "$(id -u)" = 0 ] || { say "building Qt needs root (packages, deb-src entry)"; exit 1; }
  say "no $tarball: building Qt $version for MinGW-w64 from Debian's source (about 26 min on 2 cores)"
  scripts/setup.sh qt6-base-dev qt6-base-dev-tools qt6-base-private-dev \
    g++-mingw-w64-x86-64-posix ninja-build dpkg-dev xz-utils >&2
  local work=$cache/qt-source
  rm -rf "$work" "$prefix"
  mkdir -p "$work"
  local source
  source=$(fetch_source "$work")
  [ "${PLANDOCK_QT_FETCH_ONLY:-}" != 1 ] || { say "source in $source"; exit 0; }
  cat >"$work/toolchain.cmake" <<'TOOLCHAIN'
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
TOOLCHAIN
  # Tablet events are off: Debian's source leaves out the wintab.h the Windows plugin needs.
  cmake -S "$source" -B "$work/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$work/toolchain.cmake" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
    -DFEATURE_opengl=OFF -DINPUT_opengl=no -DFEATURE_network=OFF -DFEATURE_sql=OFF \
    -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF \
    -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF \
    -DFEATURE_system_freetype=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
    -DFEATURE_system_doubleconversion=OFF -DFEATURE_icu=OFF -DFEATURE_tabletevent=OFF \
    >"$cache/qt-configure.log" 2>&1 || { cat "$cache/qt-configure.log" >&2; exit 1; }
  cmake --build "$work/build" -j "$(nproc)" >"$cache/qt-build.log" 2>&1 ||
    { tail -50 "$cache/qt-build.log" >&2; exit 1; }
  cmake --install "$work/build" >"$cache/qt-install.log" 2>&1 ||
    { cat "$cache/qt-install.log" >&2; exit 1; }
  rm -rf "$work"
}

if ! ready; then
  mkdir -p "$cache"
  if [ -f "$tarball" ]; then
    unpack_shared
  else
    build_from_source
  fi
  touch "$prefix/.complete"
fi
echo "$prefix"
