# What huevane.exe carries beyond its code, and only it (the test programs
# that link the backend do not): a version resource and an application
# manifest made from templates with the project's version, and no debug
# sections in an optimised build.

function(huevane_windows_executable target)
  # The resource and the manifest take four numbers; a version of fewer
  # parts counts the missing ones as 0.
  foreach(part MAJOR MINOR PATCH TWEAK)
    math(EXPR HUEVANE_VERSION_${part} "0${PROJECT_VERSION_${part}}")
  endforeach()
  set(HUEVANE_VERSION_TEXT ${PROJECT_VERSION})
  set(HUEVANE_DESCRIPTION "Huevane, a full-screen palette animation demo")
  set(HUEVANE_MANIFEST ${CMAKE_CURRENT_BINARY_DIR}/${target}.manifest)
  configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/huevane.manifest.in ${HUEVANE_MANIFEST} @ONLY)
  configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/version.rc.in
                 ${CMAKE_CURRENT_BINARY_DIR}/${target}_version.rc @ONLY)
  target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${target}_version.rc)
  # windres does not see the manifest as a dependency of the script.
  set_property(SOURCE ${CMAKE_CURRENT_BINARY_DIR}/${target}_version.rc APPEND PROPERTY
               OBJECT_DEPENDS ${HUEVANE_MANIFEST})
  # Symbols and debug sections are two thirds of the file; a debugging
  # build keeps them.
  target_link_options(${target} PRIVATE $<$<CONFIG:Release,MinSizeRel>:-s>)
endfunction()
