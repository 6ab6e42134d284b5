# cpack -G DEB in the build makes cif2kavel_VERSION_ARCH.deb: the installed files under /usr, the
# program stripped, the manual page, README and changelog compressed (cmake/deb_stage.cmake), the
# dependencies read from the program by dpkg-shlibdeps (dpkg-dev).
find_program(CIF2KAVEL_GZIP gzip)
if(NOT CIF2KAVEL_GZIP)
  message(STATUS "gzip not found: cpack -G DEB cannot make the Debian package")
endif()
set(CIF2KAVEL_DEB_MAINTAINER "The cif2kavel developers <cif2kavel@example.org>" CACHE STRING
    "The Maintainer field of the Debian package")

set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VENDOR "The cif2kavel developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "convert CIF crystal structures into KAVEL instruction files")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "cif2kavel reads a Crystallographic Information File (CIF), the format in which
crystal-structure results are exchanged, and writes for each data block the
user accepts an instruction file for the KAVEL structure-refinement program:
the cell, the symmetry operators, the scattering types, the unit-cell contents
and the atoms with their displacement parameters, ready to start a refinement
from. It asks a few questions on the console, so a script can pipe the replies
in; it can check every data name against the CIF core dictionary, and it
replaces an older instruction file only by a complete one.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CIF2KAVEL_DEB_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/deb_stage.cmake)
# What the staging script needs, handed on through the CPack configuration.
set(CPACK_CIF2KAVEL_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_CIF2KAVEL_GZIP ${CIF2KAVEL_GZIP})
set(CPACK_CIF2KAVEL_STRIP ${CMAKE_STRIP})
include(CPack)
