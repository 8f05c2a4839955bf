# Fails unless the newest release in the metainfo file is VERSION, so that a new
# project version cannot ship without its release entry.
# Usage: cmake -D METAINFO=file -D VERSION=x.y.z -P CheckRelease.cmake
file(READ "${METAINFO}" text)
string(REGEX MATCH "<release[^>]* version=\"([^\"]*)\"" found "${text}")
if(NOT found)
  message(FATAL_ERROR "${METAINFO} lists no release")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
  message(FATAL_ERROR "${METAINFO}: newest release is ${CMAKE_MATCH_1}, the project is ${VERSION}")
endif()
message(STATUS "newest release ${CMAKE_MATCH_1} matches the project version")
