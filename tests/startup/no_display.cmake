# Starts the program where no display can be used: none set, an X display with no server behind
# it or a name that is no display, a Wayland socket that is missing or that nobody listens on.
# Each time it must say so in one line naming that display and exit with status 1, without
# Qt's abort.
# Usage: cmake -D PROGRAM=path -P no_display.cmake
find_program(PYTHON python3 REQUIRED)

# A runtime folder of its own for the Wayland sockets, short enough for a socket's path.
string(RANDOM LENGTH 8 suffix)
set(runtime "/tmp/vantor-display-${suffix}")
file(MAKE_DIRECTORY ${runtime})
file(CHMOD ${runtime} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
# What a compositor that died leaves behind: its socket, with nobody listening.
execute_process(
  COMMAND ${PYTHON} -c "import socket, sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])"
          ${runtime}/wayland-stale
  RESULT_VARIABLE made)
if(NOT made EQUAL 0)
  message(FATAL_ERROR "could not leave a stale socket in ${runtime}")
endif()

set(failures "")
# expect_refusal(LINE [NAME=VALUE...]): with only those display variables set, the program
# prints LINE and nothing else, and exits with status 1.
function(expect_refusal line)
  # Set in this script's own environment, which the program inherits: through `cmake -E env`
  # an abort would read as status 1.
  foreach(variable DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM XDG_SESSION_TYPE)
    unset(ENV{${variable}})
  endforeach()
  set(ENV{XDG_RUNTIME_DIR} ${runtime})
  foreach(setting ${ARGN})
    string(REGEX MATCH "^([^=]+)=(.*)$" _ "${setting}")
    set(ENV{${CMAKE_MATCH_1}} "${CMAKE_MATCH_2}")
  endforeach()
  execute_process(
    COMMAND ${PROGRAM}
    RESULT_VARIABLE status
    OUTPUT_VARIABLE output
    ERROR_VARIABLE errors
    TIMEOUT 20)
  set(expected "vantor: cannot open a display: ${line}\n")
  if(NOT status STREQUAL "1" OR NOT errors STREQUAL expected OR NOT output STREQUAL "")
    string(JOIN " " settings ${ARGN})
    string(APPEND failures "\nwith '${settings}': status '${status}', expected 1 and only the "
                           "line\n${expected}got:\n${output}${errors}")
    set(failures "${failures}" PARENT_SCOPE)
  endif()
endfunction()

expect_refusal("no DISPLAY or WAYLAND_DISPLAY is set")
expect_refusal("DISPLAY=:987 could not be opened" DISPLAY=:987)
expect_refusal("DISPLAY=garbage could not be opened" DISPLAY=garbage)
expect_refusal("WAYLAND_DISPLAY=wayland-none could not be opened" WAYLAND_DISPLAY=wayland-none)
expect_refusal("WAYLAND_DISPLAY=wayland-stale could not be opened" WAYLAND_DISPLAY=wayland-stale)
expect_refusal("neither WAYLAND_DISPLAY=wayland-stale nor DISPLAY=:987 could be opened"
               WAYLAND_DISPLAY=wayland-stale DISPLAY=:987)
expect_refusal("DISPLAY=:987 could not be opened with the platform \"xcb\""
               QT_QPA_PLATFORM=xcb DISPLAY=:987)

file(REMOVE_RECURSE ${runtime})
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
