# Runs a Qt Test program under Wine and prints its report. Wine passes no QT_*
# variables and shows nothing such a program writes, so the platform comes on the
# command line and the report through a file; the exit status is the program's.
# -DWINE=<emulator> -DEXE=<test.exe> -DREPORT=<file>
file(REMOVE "${REPORT}")
execute_process(COMMAND ${WINE} "${EXE}" -platform offscreen -o "${REPORT},txt"
                RESULT_VARIABLE rc TIMEOUT 240)
if(EXISTS "${REPORT}")
  file(READ "${REPORT}" report)
  message("${report}")
endif()
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${EXE}: ${rc}")
endif()
