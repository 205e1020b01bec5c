# The Windows download: huevane-<version>-windows-x86_64.zip, one folder of
# that name holding huevane.exe and its two pictures, as installed.
#   cpack --preset windows   (after cmake --build --preset windows)
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME huevane)
set(CPACK_PACKAGE_VENDOR Huevane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME huevane-${PROJECT_VERSION}-windows-x86_64)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
# For the tests. (CPack leaves CPACK_PACKAGE_FILE_NAME naming the source
# package once included.)
set(HUEVANE_WINDOWS_ZIP ${CPACK_PACKAGE_DIRECTORY}/${CPACK_PACKAGE_FILE_NAME}.zip)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
# The executable is linked without debug sections already.
set(CPACK_STRIP_FILES OFF)
# Packing follows the build preset's build: making everything else first
# (the picture generator, which Windows needs not) would only cost time.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
include(CPack)
