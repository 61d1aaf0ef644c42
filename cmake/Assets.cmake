# Generated assets land in the build tree; only sources are committed.
#   assets/art/<folder>/<name>.svg      -> ${JETPURR_ASSET_OUT}/<folder>/<name>@1x.png, @4x.png
#   assets/sound/<folder>/<name>.json   -> ${JETPURR_ASSET_OUT}/sound/<folder>/<name>.wav
#   and ${JETPURR_ASSET_OUT}/manifest.txt, the list of them all
set(JETPURR_ASSET_OUT ${CMAKE_BINARY_DIR}/assets)
set(JETPURR_ART_SOURCE ${CMAKE_SOURCE_DIR}/assets/art)
set(JETPURR_SOUND_SOURCE ${CMAKE_SOURCE_DIR}/assets/sound)

# The sound synthesiser: a library (so the tests can reach it) and the build-time tool.
file(GLOB SYNTH_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/synth/*.cpp)
list(FILTER SYNTH_SOURCES EXCLUDE REGEX ".*/main\\.cpp$")
add_library(jetpurr_synth_core STATIC ${SYNTH_SOURCES})
target_include_directories(jetpurr_synth_core PUBLIC ${CMAKE_SOURCE_DIR}/tools)
target_link_libraries(jetpurr_synth_core PRIVATE nlohmann_json::nlohmann_json)

add_executable(jetpurr_synth ${CMAKE_SOURCE_DIR}/tools/synth/main.cpp)
target_link_libraries(jetpurr_synth PRIVATE jetpurr_synth_core)

find_program(RSVG_CONVERT rsvg-convert)
if(NOT RSVG_CONVERT)
  message(FATAL_ERROR
    "rsvg-convert was not found; the build needs it to turn assets/art/*.svg into PNG "
    "sprites. Install the Debian package librsvg2-bin (sudo apt-get install librsvg2-bin) "
    "and configure again.")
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

file(GLOB_RECURSE ART_SOURCES CONFIGURE_DEPENDS RELATIVE ${JETPURR_ART_SOURCE}
  ${JETPURR_ART_SOURCE}/*.svg)
foreach(relative ${ART_SOURCES})
  jetpurr_asset_folder("${relative}" folder)
  get_filename_component(name "${relative}" NAME_WLE)
  set(source ${JETPURR_ART_SOURCE}/${relative})
  set(out_dir ${JETPURR_ASSET_OUT}/${folder})
  set(png_1x ${out_dir}${name}@1x.png)
  set(png_4x ${out_dir}${name}@4x.png)
  add_custom_command(
    OUTPUT ${png_1x} ${png_4x}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
    COMMAND ${RSVG_CONVERT} --format=png --output=${png_1x} ${source}
    COMMAND ${RSVG_CONVERT} --format=png --zoom=4 --output=${png_4x} ${source}
    DEPENDS ${source}
    COMMENT "Rasterising art/${relative}"
    VERBATIM)
  list(APPEND JETPURR_ASSET_FILES ${png_1x} ${png_4x})
endforeach()

file(GLOB_RECURSE SOUND_SOURCES CONFIGURE_DEPENDS RELATIVE ${JETPURR_SOUND_SOURCE}
  ${JETPURR_SOUND_SOURCE}/*.json)
foreach(relative ${SOUND_SOURCES})
  jetpurr_asset_folder("${relative}" folder)
  get_filename_component(name "${relative}" NAME_WLE)
  set(source ${JETPURR_SOUND_SOURCE}/${relative})
  set(wav ${JETPURR_ASSET_OUT}/sound/${folder}${name}.wav)
  # Naming the tool's target as the command makes every clip render again when the
  # synthesiser changes.
  add_custom_command(
    OUTPUT ${wav}
    COMMAND jetpurr_synth ${source} ${wav}
    DEPENDS ${source} jetpurr_synth
    COMMENT "Synthesising sound/${relative}"
    VERBATIM)
  list(APPEND JETPURR_ASSET_FILES ${wav})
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
