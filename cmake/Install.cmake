# `cmake --install BUILD --prefix PREFIX` lays the game out as a desktop expects:
#   PREFIX/bin/jetpurr                                   the program
#   PREFIX/share/jetpurr/assets/, content/               its data (built PNGs and WAVs,
#                                                        the content's JSON), which the
#                                                        program finds at ../share/jetpurr
#   PREFIX/share/applications/jetpurr.desktop            the menu entry
#   PREFIX/share/icons/hicolor/*/apps/jetpurr.{png,svg}  the icon, the ginger cat's face
#   PREFIX/share/metainfo/<id>.metainfo.xml              the AppStream description
#   PREFIX/share/man/man6/jetpurr.6                      the manual page
#   PREFIX/share/doc/jetpurr/LICENSE{,.assets,.content}  the licences: the code's (MIT),
#                                                        the art's, sounds' and music's
#                                                        and the content's (CC BY 4.0)
# The folders are fixed rather than GNUInstallDirs': the program's lookup of its data
# relies on bin/ and share/ being siblings.
#
# Every file belongs to the component "game". The install test installs just that
# component, which writes its lists to install_manifest_game.txt and
# install_folders_game.txt: install_manifest.txt and install_folders.txt stay the lists
# of the person's own install, the ones the uninstall target reads.
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME game)
set(JETPURR_DIST_SOURCE ${CMAKE_SOURCE_DIR}/dist)
set(JETPURR_DIST_OUT ${CMAKE_BINARY_DIR}/dist)
set(JETPURR_ICON_SOURCE ${JETPURR_ART_SOURCE}/cats/ginger/face.svg)
set(JETPURR_ICON_SIZES 16 22 24 32 48 64 128 256 512)
set(JETPURR_METAINFO io.github.jetpurr.jetpurr.metainfo.xml)

# Uninstalling takes away the folders the install made, so the install notes which are
# missing before its first file and records those it made after its last (see
# InstallFolders.cmake). Every rule below adds the folders it writes into to
# JETPURR_INSTALL_FOLDERS; the list is complete only at the end of this file, so the
# first rule reads it from a file written there.
set(JETPURR_INSTALL_FOLDERS)
set(JETPURR_INSTALL_FOLDER_LIST ${JETPURR_DIST_OUT}/install-folders.cmake)
install(CODE "include(\"${CMAKE_SOURCE_DIR}/cmake/InstallFolders.cmake\")
include(\"${JETPURR_INSTALL_FOLDER_LIST}\")
jetpurr_note_missing_folders()")

set(JETPURR_ICON_FILES)
foreach(size ${JETPURR_ICON_SIZES})
  set(icon ${JETPURR_DIST_OUT}/icons/${size}x${size}/jetpurr.png)
  add_custom_command(
    OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${JETPURR_DIST_OUT}/icons/${size}x${size}
    COMMAND ${RSVG_CONVERT} --format=png --width=${size} --height=${size} --output=${icon} ${JETPURR_ICON_SOURCE}
    COMMAND ${OPTIPNG} -quiet -o2 ${icon}
    DEPENDS ${JETPURR_ICON_SOURCE}
    COMMENT "Rasterising the ${size}x${size} icon"
    VERBATIM)
  list(APPEND JETPURR_ICON_FILES ${icon})
  install(FILES ${icon} DESTINATION share/icons/hicolor/${size}x${size}/apps)
  list(APPEND JETPURR_INSTALL_FOLDERS share/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(jetpurr_icons ALL DEPENDS ${JETPURR_ICON_FILES})
install(FILES ${JETPURR_ICON_SOURCE} DESTINATION share/icons/hicolor/scalable/apps RENAME jetpurr.svg)
list(APPEND JETPURR_INSTALL_FOLDERS share/icons/hicolor/scalable/apps)

configure_file(${JETPURR_DIST_SOURCE}/jetpurr.6.in ${JETPURR_DIST_OUT}/jetpurr.6 @ONLY)

# A release install is the player's copy: its program goes without the symbol table
# (a sixth of its size), as `cmake --install --strip` would do, whether or not the flag
# is given. Other builds install what they built, symbols and all.
if(CMAKE_BUILD_TYPE STREQUAL "Release")
  install(CODE "set(CMAKE_INSTALL_DO_STRIP ON)")
endif()
install(TARGETS jetpurr RUNTIME DESTINATION bin)
list(APPEND JETPURR_INSTALL_FOLDERS bin)
# Exactly what the build makes, as its manifest lists it: no picture left behind in the
# build tree by an art file since renamed.
foreach(file ${JETPURR_ASSET_FILES})
  file(RELATIVE_PATH relative ${JETPURR_ASSET_OUT} ${file})
  get_filename_component(folder "${relative}" DIRECTORY)
  install(FILES ${file} DESTINATION share/jetpurr/assets/${folder})
  list(APPEND JETPURR_INSTALL_FOLDERS share/jetpurr/assets/${folder})
endforeach()
install(FILES ${JETPURR_ASSET_MANIFEST} DESTINATION share/jetpurr/assets)
# The content's folders come over whole, each one made even when it holds no JSON.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/ DESTINATION share/jetpurr/content
  FILES_MATCHING PATTERN "*.json")
file(GLOB_RECURSE content_entries LIST_DIRECTORIES true CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/content
  ${CMAKE_SOURCE_DIR}/content/*)
list(APPEND JETPURR_INSTALL_FOLDERS share/jetpurr/content)
foreach(entry ${content_entries})
  if(IS_DIRECTORY ${CMAKE_SOURCE_DIR}/content/${entry})
    list(APPEND JETPURR_INSTALL_FOLDERS share/jetpurr/content/${entry})
  endif()
endforeach()
install(FILES ${JETPURR_DIST_SOURCE}/${JETPURR_METAINFO} DESTINATION share/metainfo)
install(FILES ${JETPURR_DIST_OUT}/jetpurr.6 DESTINATION share/man/man6)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION share/doc/jetpurr)
install(FILES ${CMAKE_SOURCE_DIR}/assets/LICENSE DESTINATION share/doc/jetpurr RENAME LICENSE.assets)
install(FILES ${CMAKE_SOURCE_DIR}/content/LICENSE DESTINATION share/doc/jetpurr RENAME LICENSE.content)
list(APPEND JETPURR_INSTALL_FOLDERS share/metainfo share/man/man6 share/doc/jetpurr)

# The menu entry names the program by its full installed path, so that it starts from
# the menu whether or not PREFIX/bin is on the PATH; the prefix is only known when
# installing (--prefix), so the entry is written then.
install(CODE "set(JETPURR_DESKTOP_TEMPLATE \"${JETPURR_DIST_SOURCE}/jetpurr.desktop.in\")
set(JETPURR_DESKTOP_STAGING \"${JETPURR_DIST_OUT}/desktop\")")
install(SCRIPT ${CMAKE_SOURCE_DIR}/cmake/InstallDesktopEntry.cmake)
list(APPEND JETPURR_INSTALL_FOLDERS share/applications)

list(REMOVE_DUPLICATES JETPURR_INSTALL_FOLDERS)
file(CONFIGURE OUTPUT ${JETPURR_INSTALL_FOLDER_LIST}
  CONTENT "set(JETPURR_INSTALL_FOLDERS \"@JETPURR_INSTALL_FOLDERS@\")\n" @ONLY)
install(CODE "jetpurr_record_made_folders(\"${CMAKE_BINARY_DIR}\")")

# `cmake --build BUILD --target uninstall` undoes the person's own install from this
# build (the lists of `cmake --install`, not those of an install of one component).
add_custom_target(uninstall
  COMMAND ${CMAKE_COMMAND} -DJETPURR_MANIFEST=${CMAKE_BINARY_DIR}/install_manifest.txt
          -DJETPURR_FOLDERS=${CMAKE_BINARY_DIR}/install_folders.txt -P ${CMAKE_SOURCE_DIR}/cmake/Uninstall.cmake
  COMMENT "Uninstalling what install_manifest.txt and install_folders.txt list"
  VERBATIM)
