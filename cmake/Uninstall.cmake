# Run by the uninstall target (`cmake --build BUILD --target uninstall`): takes away what
# the last install from this build put in place. Expects JETPURR_MANIFEST, the files it
# installed (CMake's install_manifest.txt), and JETPURR_FOLDERS, the folders it made
# (install_folders.txt, written by InstallFolders.cmake). Both name their paths without
# DESTDIR, so a staged install is undone with the same DESTDIR set.
#
# Each listed file is removed, then each listed folder, deepest first, but only when it
# is empty: a folder that holds anything else (a file the person added, another
# program's) stays, and a folder the install found already there is not listed at all.
if(NOT EXISTS "${JETPURR_MANIFEST}")
  message(NOTICE "Nothing to uninstall: no list of installed files at '${JETPURR_MANIFEST}'")
  message(FATAL_ERROR "Nothing uninstalled.")
endif()

file(STRINGS "${JETPURR_MANIFEST}" files)
foreach(file IN LISTS files)
  set(file "$ENV{DESTDIR}${file}")
  if(IS_SYMLINK "${file}" OR (EXISTS "${file}" AND NOT IS_DIRECTORY "${file}"))
    message(STATUS "Removing: ${file}")
    file(REMOVE "${file}")
  else()
    message(STATUS "Already gone: ${file}")
  endif()
endforeach()

# An install from before folders were recorded has no list of them: its files go, its
# folders stay.
set(folders)
if(EXISTS "${JETPURR_FOLDERS}")
  file(STRINGS "${JETPURR_FOLDERS}" folders)
endif()
# Descending order puts every folder before the folders that hold it.
list(SORT folders ORDER DESCENDING)
# rmdir's reasons in the words matched below.
set(ENV{LC_ALL} C)
foreach(folder IN LISTS folders)
  set(folder "$ENV{DESTDIR}${folder}")
  if(IS_DIRECTORY "${folder}" AND NOT IS_SYMLINK "${folder}")
    # rmdir removes a folder only when it is empty, whatever happened to it since.
    execute_process(COMMAND rmdir -- "${folder}"
      RESULT_VARIABLE failed OUTPUT_QUIET ERROR_VARIABLE why ERROR_STRIP_TRAILING_WHITESPACE)
    if(NOT failed)
      message(STATUS "Removing folder: ${folder}")
    elseif(why MATCHES "not empty")
      message(STATUS "Kept (not empty): ${folder}")
    else()
      message(SEND_ERROR "Could not remove the folder '${folder}': ${why}")
    endif()
  endif()
endforeach()
