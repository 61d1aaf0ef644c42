# Generated assets land in the build tree; only sources are committed.
#   assets/art/<folder>/<name>.svg      -> ${JETPURR_ASSET_OUT}/<folder>/<name>@1x.png and/or
#                                          @4x.png, the qualities assets/art/qualities.txt gives
#   assets/sound/<folder>/<name>.json   -> ${JETPURR_ASSET_OUT}/sound/<folder>/<name>.ogg
#   and ${JETPURR_ASSET_OUT}/manifest.txt, the list of them all
set(JETPURR_ASSET_OUT ${CMAKE_BINARY_DIR}/assets)
set(JETPURR_ART_SOURCE ${CMAKE_SOURCE_DIR}/assets/art)
set(JETPURR_SOUND_SOURCE ${CMAKE_SOURCE_DIR}/assets/sound)

# The sound synthesiser: a library (so the tests can reach it) and the build-time tool.
file(GLOB SYNTH_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/synth/*.cpp)
list(FILTER SYNTH_SOURCES EXCLUDE REGEX ".*/main\\.cpp$")
add_library(jetpurr_synth_core STATIC ${SYNTH_SOURCES})
target_include_directories(jetpurr_synth_core PUBLIC ${CMAKE_SOURCE_DIR}/tools)
target_link_libraries(jetpurr_synth_core PRIVATE nlohmann_json::nlohmann_json PkgConfig::VORBISENC)

add_executable(jetpurr_synth ${CMAKE_SOURCE_DIR}/tools/synth/main.cpp)
target_link_libraries(jetpurr_synth PRIVATE jetpurr_synth_core)

find_program(RSVG_CONVERT rsvg-convert)
if(NOT RSVG_CONVERT)
  message(FATAL_ERROR
    "rsvg-convert was not found; the build needs it to turn assets/art/*.svg into PNG "
    "sprites. Install the Debian package librsvg2-bin (sudo apt-get install librsvg2-bin) "
    "and configure again.")
endif()

# rsvg-convert writes its PNGs with quick compression; optipng recompresses them without
# changing a pixel, a fifth smaller.
find_program(OPTIPNG optipng)
if(NOT OPTIPNG)
  message(FATAL_ERROR
    "optipng was not found; the build needs it to compress the PNG sprites it makes. "
    "Install the Debian package optipng (sudo apt-get install optipng) and configure again.")
endif()

# "<folder>/" for a file below the source root, "" for one directly in it.
function(jetpurr_asset_folder relative out_var)
  get_filename_component(folder "${relative}" DIRECTORY)
  if(folder)
    set(folder "${folder}/")
  endif()
  set(${out_var} "${folder}" PARENT_SCOPE)
endfunction()

set(JETPURR_ASSET_FILES)

# The rules of assets/art/qualities.txt as parallel lists: each pattern as written, as a regular
# expression over the art file's path without ".svg", and its qualities joined by ",".
set(JETPURR_ART_QUALITIES ${JETPURR_ART_SOURCE}/qualities.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${JETPURR_ART_QUALITIES})
file(STRINGS ${JETPURR_ART_QUALITIES} quality_lines)
set(quality_patterns)
set(quality_regexes)
set(quality_values)
foreach(line ${quality_lines})
  string(STRIP "${line}" line)
  if(line STREQUAL "" OR line MATCHES "^#")
    continue()
  endif()
  string(REGEX REPLACE "[ \t]+" ";" fields "${line}")
  list(POP_FRONT fields pattern)
  if(NOT fields)
    message(FATAL_ERROR "${JETPURR_ART_QUALITIES}: '${line}' names no quality (1x, 4x or none)")
  endif()
  foreach(quality ${fields})
    if(NOT quality MATCHES "^([1-9][0-9]*x|none)$")
      message(FATAL_ERROR "${JETPURR_ART_QUALITIES}: '${quality}' in '${line}' is not a quality (1x, 4x or none)")
    endif()
  endforeach()
  list(REMOVE_ITEM fields none)
  # Glob to regular expression (art paths hold letters, digits, "_", "/" and "."):
  # the dots, then "**/", then "*".
  string(REPLACE "." "\\." regex "${pattern}")
  string(REPLACE "**/" "@ANY_FOLDERS@" regex "${regex}")
  string(REPLACE "*" "[^/]*" regex "${regex}")
  string(REPLACE "@ANY_FOLDERS@" "(.*/)?" regex "${regex}")
  string(REPLACE ";" "," joined "${fields}")
  list(APPEND quality_patterns "${pattern}")
  list(APPEND quality_regexes "^${regex}$")
  list(APPEND quality_values "${joined},")
endforeach()
list(LENGTH quality_regexes quality_rule_count)

file(GLOB_RECURSE ART_SOURCES CONFIGURE_DEPENDS RELATIVE ${JETPURR_ART_SOURCE}
  ${JETPURR_ART_SOURCE}/*.svg)
set(matched_rules)
foreach(relative ${ART_SOURCES})
  jetpurr_asset_folder("${relative}" folder)
  get_filename_component(name "${relative}" NAME_WLE)
  string(REGEX REPLACE "\\.svg$" "" stem_path "${relative}")
  set(qualities)
  set(matched NO)
  if(quality_rule_count GREATER 0)
    math(EXPR last_rule "${quality_rule_count} - 1")
    foreach(rule RANGE ${last_rule})
      list(GET quality_regexes ${rule} regex)
      if(stem_path MATCHES "${regex}")
        set(matched YES)
        list(APPEND matched_rules ${rule})
        list(GET quality_values ${rule} joined)
        string(REPLACE "," ";" rule_qualities "${joined}")
        list(APPEND qualities ${rule_qualities})
      endif()
    endforeach()
  endif()
  if(NOT matched)
    message(FATAL_ERROR "assets/art/${relative} matches no rule of ${JETPURR_ART_QUALITIES}: "
      "add one saying at which quality the game draws it (or \"none\")")
  endif()
  list(REMOVE_DUPLICATES qualities)
  if(NOT qualities)
    continue()
  endif()
  set(source ${JETPURR_ART_SOURCE}/${relative})
  set(out_dir ${JETPURR_ASSET_OUT}/${folder})
  set(outputs)
  set(commands COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir})
  foreach(quality ${qualities})
    string(REGEX REPLACE "x$" "" zoom "${quality}")
    set(png ${out_dir}${name}@${quality}.png)
    list(APPEND outputs ${png})
    list(APPEND commands
      COMMAND ${RSVG_CONVERT} --format=png --zoom=${zoom} --output=${png} ${source}
      COMMAND ${OPTIPNG} -quiet -o2 ${png})
  endforeach()
  add_custom_command(
    OUTPUT ${outputs}
    ${commands}
    DEPENDS ${source} ${JETPURR_ART_QUALITIES}
    COMMENT "Rasterising art/${relative}"
    VERBATIM)
  list(APPEND JETPURR_ASSET_FILES ${outputs})
endforeach()
# A rule that no longer matches any art is a stale line, or a misspelt one.
if(quality_rule_count GREATER 0)
  foreach(rule RANGE ${last_rule})
    if(NOT rule IN_LIST matched_rules)
      list(GET quality_patterns ${rule} pattern)
      message(FATAL_ERROR "${JETPURR_ART_QUALITIES}: the rule '${pattern}' matches no file under assets/art")
    endif()
  endforeach()
endif()

file(GLOB_RECURSE SOUND_SOURCES CONFIGURE_DEPENDS RELATIVE ${JETPURR_SOUND_SOURCE}
  ${JETPURR_SOUND_SOURCE}/*.json)
foreach(relative ${SOUND_SOURCES})
  jetpurr_asset_folder("${relative}" folder)
  get_filename_component(name "${relative}" NAME_WLE)
  set(source ${JETPURR_SOUND_SOURCE}/${relative})
  set(clip ${JETPURR_ASSET_OUT}/sound/${folder}${name}.ogg)
  # Naming the tool's target as the command makes every clip render again when the
  # synthesiser changes.
  add_custom_command(
    OUTPUT ${clip}
    COMMAND jetpurr_synth ${source} ${clip}
    DEPENDS ${source} jetpurr_synth
    COMMENT "Synthesising sound/${relative}"
    VERBATIM)
  list(APPEND JETPURR_ASSET_FILES ${clip})
endforeach()

# A picture or clip the build no longer makes (a quality dropped from the list, art renamed)
# is deleted from the build's asset folder: the game and the tests read that folder, and a
# stale file there would hide a variant that the install lacks.
file(GLOB_RECURSE built_assets ${JETPURR_ASSET_OUT}/*.png ${JETPURR_ASSET_OUT}/*.wav ${JETPURR_ASSET_OUT}/*.ogg)
foreach(file ${built_assets})
  if(NOT file IN_LIST JETPURR_ASSET_FILES)
    file(REMOVE ${file})
  endif()
endforeach()

# The list of every built file, one a line relative to the asset root, by which the game
# knows at start that its data is complete (an installed copy as much as the build's).
set(JETPURR_ASSET_MANIFEST ${JETPURR_ASSET_OUT}/manifest.txt)
set(manifest_lines)
foreach(file ${JETPURR_ASSET_FILES})
  file(RELATIVE_PATH relative ${JETPURR_ASSET_OUT} ${file})
  string(APPEND manifest_lines "${relative}\n")
endforeach()
file(GENERATE OUTPUT ${JETPURR_ASSET_MANIFEST} CONTENT "${manifest_lines}")

add_custom_target(jetpurr_assets ALL DEPENDS ${JETPURR_ASSET_FILES})
