# Run by `cmake --install`: writes the menu entry for the prefix being installed to and
# installs it (recorded in install_manifest.txt like every other file). Expects
# JETPURR_DESKTOP_TEMPLATE and JETPURR_DESKTOP_STAGING (a folder of the build tree).
set(exec "${CMAKE_INSTALL_PREFIX}/bin/jetpurr")
if(exec MATCHES "\n")
  message(FATAL_ERROR "The install prefix '${CMAKE_INSTALL_PREFIX}' holds a line break; a menu entry cannot name it")
endif()
# The desktop entry rules: an argument with a character outside the plain ones is
# double-quoted, with \ " ` $ escaped inside the quotes; then, as the value is a string,
# every backslash is doubled once more. A % is written %%.
if(NOT exec MATCHES "^[A-Za-z0-9_./+@:,=-]+$")
  string(REPLACE "\\" "\\\\" exec "${exec}")
  string(REPLACE "\"" "\\\"" exec "${exec}")
  string(REPLACE "`" "\\`" exec "${exec}")
  string(REPLACE "$" "\\$" exec "${exec}")
  set(exec "\"${exec}\"")
  string(REPLACE "\\" "\\\\" exec "${exec}")
endif()
string(REPLACE "%" "%%" JETPURR_EXEC "${exec}")
# One staging folder per prefix, so that installs to two prefixes at once do not write
# each other's entry.
string(MD5 prefix_hash "${CMAKE_INSTALL_PREFIX}")
set(entry "${JETPURR_DESKTOP_STAGING}/${prefix_hash}/jetpurr.desktop")
configure_file("${JETPURR_DESKTOP_TEMPLATE}" "${entry}" @ONLY)
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/share/applications" TYPE FILE FILES "${entry}")
