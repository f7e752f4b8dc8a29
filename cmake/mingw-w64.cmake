# Cross build for 64-bit Windows with MinGW-w64 (POSIX thread model, so
# std::thread and std::mutex work). Each .exe carries its runtime, except the
# programs that load Qt's DLLs (see PLANDOCK_STATIC_RUNTIME in CMakeLists.txt).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(PLANDOCK_MINGW_PREFIX x86_64-w64-mingw32)
find_program(CMAKE_C_COMPILER NAMES ${PLANDOCK_MINGW_PREFIX}-gcc-posix ${PLANDOCK_MINGW_PREFIX}-gcc REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${PLANDOCK_MINGW_PREFIX}-g++-posix ${PLANDOCK_MINGW_PREFIX}-g++ REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${PLANDOCK_MINGW_PREFIX}-windres)

# Qt 6 built for MinGW-w64 (scripts/qt-windows.sh prints its folder). Packages are
# searched only under the find roots, so its folder is one of them.
set(PLANDOCK_QT_WINDOWS "" CACHE PATH "Qt 6 for MinGW-w64, for plandock-gui.exe")
set(CMAKE_FIND_ROOT_PATH /usr/${PLANDOCK_MINGW_PREFIX} ${PLANDOCK_QT_WINDOWS})
if(PLANDOCK_QT_WINDOWS)
  list(APPEND CMAKE_PREFIX_PATH ${PLANDOCK_QT_WINDOWS})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(PLANDOCK_STATIC_RUNTIME ON)

# Tests and test discovery run the .exe files under Wine when it is there.
if(NOT DEFINED CMAKE_CROSSCOMPILING_EMULATOR)
  find_program(PLANDOCK_WINE wine)
  if(PLANDOCK_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${PLANDOCK_WINE})
  endif()
endif()
