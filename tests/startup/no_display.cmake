# Starts the program with no display and no platform chosen; it must say so in one line and exit
# with status 1, without Qt's abort.
# Usage: cmake -D PROGRAM=path -P no_display.cmake
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM
          ${PROGRAM}
  RESULT_VARIABLE status
  OUTPUT_VARIABLE output
  ERROR_VARIABLE errors
  TIMEOUT 20)
set(expected "vantor: cannot open a display: no DISPLAY or WAYLAND_DISPLAY is set\n")
if(NOT status STREQUAL "1")
  message(FATAL_ERROR "exit status ${status}, not 1; it printed: ${errors}")
endif()
if(NOT errors STREQUAL expected OR NOT output STREQUAL "")
  message(FATAL_ERROR "expected only the line\n${expected}on standard error, got:\n${output}${errors}")
endif()
