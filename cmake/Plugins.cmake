# Modules that a program loads only when it needs them. They lie in one folder, at the same place
# relative to the programs in the build tree as once installed; files/plugin.cpp finds them there.
include(GNUInstallDirs)
set(VANTOR_PLUGIN_DIR ${CMAKE_INSTALL_LIBDIR}/vantor/plugins)

# vantor_add_plugin(TARGET SOURCES...)
function(vantor_add_plugin target)
  add_library(${target} MODULE ${ARGN})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  set_target_properties(${target} PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/${VANTOR_PLUGIN_DIR})
  install(TARGETS ${target} LIBRARY DESTINATION ${VANTOR_PLUGIN_DIR})
endfunction()
