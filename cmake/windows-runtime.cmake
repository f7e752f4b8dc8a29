# What the window's programs need beside them on Windows, as windeployqt would
# put it for a Widgets program: the Qt DLLs, the platform and style plugins
# Qt looks for in the program's folder, and the MinGW-w64 runtime DLLs that Qt
# and the programs share. Copied into the build folder, so that plandock-gui.exe
# and the window's tests run in place, and installed into the zip.

# The runtime DLLs, from the compiler's own folders.
set(plandock_runtime_dlls "")
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                  OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
  get_filename_component(path "${path}" REALPATH)
  if(NOT EXISTS "${path}")
    message(FATAL_ERROR "${dll} not found beside ${CMAKE_CXX_COMPILER}")
  endif()
  list(APPEND plandock_runtime_dlls "${path}")
endforeach()

set(plandock_qt_dlls $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets>)
set(plandock_platform_plugin $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin>)
set(plandock_style_plugin $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin>)

# The build folder also gets what only the tests use: QtTest and the offscreen platform.
set(out ${CMAKE_BINARY_DIR})
set(copy ${CMAKE_COMMAND} -E copy_if_different)
add_custom_target(plandock_windows_runtime
  COMMAND ${CMAKE_COMMAND} -E make_directory ${out}/platforms ${out}/styles
  COMMAND ${copy} ${plandock_runtime_dlls} ${plandock_qt_dlls} $<TARGET_FILE:Qt6::Test> ${out}
  COMMAND ${copy} ${plandock_platform_plugin} $<TARGET_FILE:Qt6::QOffscreenIntegrationPlugin>
          ${out}/platforms
  COMMAND ${copy} ${plandock_style_plugin} ${out}/styles
  COMMAND_EXPAND_LISTS VERBATIM)

install(FILES ${plandock_runtime_dlls} ${plandock_qt_dlls} DESTINATION .)
install(FILES ${plandock_platform_plugin} DESTINATION platforms)
install(FILES ${plandock_style_plugin} DESTINATION styles)
