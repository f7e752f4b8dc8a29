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

# Copied stripped of symbols and debugging information (libstdc++-6.dll: 24 MB to 2 MB;
# exports and relocations stay).
# The build folder also gets what only the tests use: QtTest and the offscreen platform.
set(out ${CMAKE_BINARY_DIR})
set(deploy_commands COMMAND ${CMAKE_COMMAND} -E make_directory ${out}/platforms ${out}/styles)
macro(plandock_deploy source name folder zip)
  list(APPEND deploy_commands COMMAND ${CMAKE_STRIP} --strip-all -o ${out}/${folder}/${name} ${source})
  if(${zip})
    install(FILES ${out}/${folder}/${name} DESTINATION ${folder})
  endif()
endmacro()
foreach(path ${plandock_runtime_dlls})
  get_filename_component(name ${path} NAME)
  plandock_deploy(${path} ${name} . ON)
endforeach()
foreach(target Qt6::Core Qt6::Gui Qt6::Widgets Qt6::QWindowsIntegrationPlugin
               Qt6::QWindowsVistaStylePlugin Qt6::Test Qt6::QOffscreenIntegrationPlugin)
  set(folder .)
  if(target MATCHES "IntegrationPlugin")
    set(folder platforms)
  elseif(target MATCHES "StylePlugin")
    set(folder styles)
  endif()
  set(zip ON)
  if(target MATCHES "Test|Offscreen")
    set(zip OFF)
  endif()
  plandock_deploy($<TARGET_FILE:${target}> $<TARGET_FILE_NAME:${target}> ${folder} ${zip})
endforeach()
add_custom_target(plandock_windows_runtime ${deploy_commands} VERBATIM)
