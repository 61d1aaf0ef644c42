# Run by `cmake --install` (included by its first rule): which folders the install makes,
# so that an uninstall takes them away again, and only them. CMake's install_manifest.txt
# lists files only; beside it the install writes install_folders.txt (or, installing one
# component, install_folders_<component>.txt), one folder a line. Like the manifest's
# files, the folders are named without DESTDIR: a staged install is uninstalled with the
# same DESTDIR.

# Every folder the coming rules write into is in JETPURR_INSTALL_FOLDERS (relative to
# the prefix). Notes, in JETPURR_FOLDERS_MADE, the folders that are not there yet: those
# and the missing ones above them, up to the first that is (the prefix may be new too).
function(jetpurr_note_missing_folders)
  get_filename_component(root "${CMAKE_INSTALL_PREFIX}" ABSOLUTE)
  set(missing)
  set(used)
  foreach(relative IN LISTS JETPURR_INSTALL_FOLDERS)
    set(folder "${root}/${relative}")
    cmake_path(NORMAL_PATH folder)
    string(REGEX REPLACE "(.)/$" "\\1" folder "${folder}")
    list(APPEND used "${folder}")
    while(NOT IS_DIRECTORY "$ENV{DESTDIR}${folder}")
      list(APPEND missing "${folder}")
      cmake_path(GET folder PARENT_PATH parent)
      if(parent STREQUAL folder)
        break()
      endif()
      set(folder "${parent}")
    endwhile()
  endforeach()
  list(REMOVE_DUPLICATES missing)
  set(JETPURR_FOLDERS_MADE "${missing}" PARENT_SCOPE)
  set(JETPURR_FOLDERS_USED "${used}" PARENT_SCOPE)
endfunction()

# Writes the record: the noted folders the install did make, and from the record of the
# install before, the folders it made that this one writes into (or leads into) and that
# are still there. So installing twice into one prefix still takes the game's folders
# away on uninstalling.
function(jetpurr_record_made_folders build_tree)
  if(CMAKE_INSTALL_COMPONENT)
    set(record "${build_tree}/install_folders_${CMAKE_INSTALL_COMPONENT}.txt")
  else()
    set(record "${build_tree}/install_folders.txt")
  endif()
  set(made)
  foreach(folder IN LISTS JETPURR_FOLDERS_MADE)
    if(IS_DIRECTORY "$ENV{DESTDIR}${folder}")
      list(APPEND made "${folder}")
    endif()
  endforeach()
  if(EXISTS "${record}")
    file(STRINGS "${record}" earlier)
    foreach(folder IN LISTS earlier)
      if(IS_DIRECTORY "$ENV{DESTDIR}${folder}")
        foreach(used IN LISTS JETPURR_FOLDERS_USED)
          cmake_path(IS_PREFIX folder "${used}" within)
          if(within)
            list(APPEND made "${folder}")
            break()
          endif()
        endforeach()
      endif()
    endforeach()
  endif()
  list(REMOVE_DUPLICATES made)
  list(SORT made)
  list(JOIN made "\n" text)
  if(made)
    string(APPEND text "\n")
  endif()
  file(WRITE "${record}" "${text}")
endfunction()
