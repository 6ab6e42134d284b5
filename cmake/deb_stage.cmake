# Run by cpack after it has installed the files into its staging directory, before it packs them.
# For the Debian package: the program stripped as Debian strips its programs (no symbols, no
# .comment or .note section), the manual page and the README compressed with gzip -9n (no name or
# time stamp, so the same sources give the same files) and the package's changelog added beside
# them. The plain installation (cmake --install) keeps the page and the README as they are.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()

set(stage "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
set(program "${stage}/bin/cif2kavel")
set(page "${stage}/share/man/man1/cif2kavel.1")
set(doc "${stage}/share/doc/${CPACK_PACKAGE_NAME}")
foreach(required IN ITEMS "${program}" "${page}" "${doc}/README.md")
  if(NOT EXISTS "${required}")
    message(FATAL_ERROR "deb_stage: ${required} was not installed")
  endif()
endforeach()

function(run_step)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    string(REPLACE ";" " " command "${ARGN}")
    message(FATAL_ERROR "deb_stage: ${command} failed (${status})")
  endif()
endfunction()

if(NOT CPACK_CIF2KAVEL_STRIP)
  message(FATAL_ERROR "deb_stage: no strip program was found when the build was configured")
endif()
run_step("${CPACK_CIF2KAVEL_STRIP}" --remove-section=.comment --remove-section=.note --strip-unneeded "${program}")

file(COPY_FILE "${CPACK_CIF2KAVEL_SOURCE_DIR}/packaging/deb/changelog" "${doc}/changelog")
foreach(file IN ITEMS "${page}" "${doc}/README.md" "${doc}/changelog")
  run_step("${CPACK_CIF2KAVEL_GZIP}" -9nf "${file}")
  # gzip keeps the file's permission bits; the package wants 0644 whatever the source tree had.
  file(CHMOD "${file}.gz" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endforeach()
