# Runs the program with its own options and Qt's. Help and the version are answered without a
# display; once Qt has taken its own options, anything left over is refused with status 2.
# Usage: cmake -D PROGRAM=path -D VERSION=x.y.z -P command_line.cmake

set(help "^Usage: vantor \\[options\\]\n.*-platform.*\n  -h, --help +[^\n]+\n  -v, --version +[^\n]+\n$")
set(version "^Vantor ${VERSION}\n$")

# A runtime folder of its own, which Qt asks for on the offscreen platform too.
string(RANDOM LENGTH 8 suffix)
set(runtime "/tmp/vantor-options-${suffix}")
file(MAKE_DIRECTORY ${runtime})
file(CHMOD ${runtime} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
set(ENV{XDG_RUNTIME_DIR} ${runtime})

set(failures "")
# expect(PLATFORM STATUS OUTPUT ERRORS ARGUMENTS...): on Qt's platform PLATFORM, or with no
# display at all for "none", the program exits with STATUS, writes what the regular expression
# OUTPUT matches on standard output and exactly ERRORS on standard error.
function(expect platform status output errors)
  foreach(variable DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM XDG_SESSION_TYPE)
    unset(ENV{${variable}})
  endforeach()
  if(NOT platform STREQUAL "none")
    set(ENV{QT_QPA_PLATFORM} ${platform})
  endif()
  execute_process(
    COMMAND ${PROGRAM} ${ARGN}
    RESULT_VARIABLE got_status
    OUTPUT_VARIABLE got_output
    ERROR_VARIABLE got_errors
    TIMEOUT 20)
  if(NOT got_status STREQUAL status OR NOT got_output MATCHES "${output}"
     OR NOT got_errors STREQUAL errors)
    string(JOIN " " arguments ${ARGN})
    string(APPEND failures "\n'vantor ${arguments}' on ${platform}: status '${got_status}', "
                           "expected ${status}\nstandard output:\n${got_output}"
                           "standard error:\n${got_errors}expected on standard error:\n${errors}")
    set(failures "${failures}" PARENT_SCOPE)
  endif()
endfunction()

expect(none 0 "${help}" "" --help)
expect(none 0 "${help}" "" -h)
expect(none 0 "${version}" "" --version)
expect(none 0 "${version}" "" -v)
# Among Qt's options, and their values, which may look like anything.
expect(none 0 "${help}" "" -platform xcb -style fusion -qwindowtitle -stylesheet --help)
expect(none 0 "${version}" "" -reverse -qwindowgeometry 600x400 --version)

set(try "Try 'vantor --help'.\n")
expect(offscreen 2 "^$" "vantor: Unknown option 'bogus'.\n${try}" --bogus)
expect(offscreen 2 "^$" "vantor: Unknown options: b, ogus.\n${try}" -b -ogus)
expect(offscreen 2 "^$" "vantor: Unexpected argument 'class.csv'.\n${try}" class.csv)
# Qt takes its own options, values and all, so that only the stray one is left to refuse.
expect(offscreen 2 "^$" "vantor: Unknown option 'bogus'.\n${try}"
       -platform offscreen -style fusion -reverse -qwindowtitle Title -qwindowgeometry 600x400
       --bogus)

file(REMOVE_RECURSE ${runtime})
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
