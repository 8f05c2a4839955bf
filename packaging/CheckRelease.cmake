# Fails unless the newest release in the metainfo file and the newest entry of the Debian
# changelog are VERSION, so that a new project version cannot ship without them.
# Usage: cmake -D METAINFO=file -D CHANGELOG=file -D VERSION=x.y.z -P CheckRelease.cmake
file(READ "${METAINFO}" text)
string(REGEX MATCH "<release[^>]* version=\"([^\"]*)\"" found "${text}")
if(NOT found)
  message(FATAL_ERROR "${METAINFO} lists no release")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
  message(FATAL_ERROR "${METAINFO}: newest release is ${CMAKE_MATCH_1}, the project is ${VERSION}")
endif()
message(STATUS "newest release ${CMAKE_MATCH_1} matches the project version")

file(STRINGS "${CHANGELOG}" first_line LIMIT_COUNT 1)
if(NOT first_line MATCHES "^vantor \\(([^)]*)\\)")
  message(FATAL_ERROR "${CHANGELOG} does not start with an entry for vantor")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
  message(FATAL_ERROR "${CHANGELOG}: newest entry is ${CMAKE_MATCH_1}, the project is ${VERSION}")
endif()
message(STATUS "newest changelog entry ${CMAKE_MATCH_1} matches the project version")
