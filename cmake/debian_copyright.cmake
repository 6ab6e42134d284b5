# The licence as a Debian machine-readable copyright file: the copyright lines and the licence text of
# LICENSE, in the stanzas a Debian package ships as /usr/share/doc/cif2kavel/copyright.
#
# cif2kavel_debian_copyright(LICENSE_FILE OUTPUT_FILE) writes OUTPUT_FILE when its text changes; the
# build is configured again when LICENSE_FILE changes.
function(cif2kavel_debian_copyright license_file output_file)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${license_file}")
  file(READ "${license_file}" license)
  string(REPLACE "\r" "" license "${license}")

  # The first line names the licence; a licence of another name needs its short name here.
  string(REGEX MATCH "^[^\n]*" title "${license}")
  if(title STREQUAL "BSD 3-Clause License")
    set(short_name "BSD-3-clause")
  else()
    message(FATAL_ERROR "${license_file}: no Debian short name known for the licence \"${title}\"")
  endif()

  # "Copyright (c) YEARS, HOLDER" lines, and the text after the last of them.
  string(REGEX MATCHALL "\nCopyright \\([cC]\\) [^\n]+" notices "${license}")
  if(NOT notices)
    message(FATAL_ERROR "${license_file}: no line \"Copyright (c) YEARS, HOLDER\"")
  endif()
  set(holders "")
  foreach(notice IN LISTS notices)
    string(REGEX REPLACE "^\nCopyright \\([cC]\\) " "" notice "${notice}")
    string(STRIP "${notice}" notice)
    if(holders STREQUAL "")
      set(holders "${notice}")
    else()
      string(APPEND holders "\n ${notice}")
    endif()
  endforeach()
  list(GET notices -1 last_notice)
  string(FIND "${license}" "${last_notice}" text_start REVERSE)
  string(LENGTH "${last_notice}" notice_length)
  math(EXPR text_start "${text_start} + ${notice_length}")
  string(SUBSTRING "${license}" ${text_start} -1 text)
  string(STRIP "${text}" text)

  # Each line of the text one blank in, an empty line as " ." (the stanza's paragraph break).
  string(REPLACE "\n" "\n " text " ${text}")
  string(REGEX REPLACE "[ \t]+\n" "\n" text "${text}")
  string(REPLACE "\n\n" "\n .\n" text "${text}")
  string(REPLACE "\n\n" "\n .\n" text "${text}")

  file(CONFIGURE OUTPUT "${output_file}" CONTENT
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: ${PROJECT_NAME}

Files: *
Copyright: ${holders}
License: ${short_name}
${text}
" @ONLY)
endfunction()
