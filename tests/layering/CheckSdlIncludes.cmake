# Fails with the offending lines when a file under SOURCE_DIR outside platform/sdl
# includes SDL (<SDL.h>, <SDL2/...>, <SDL_ttf.h>, ...), or, outside app/, a header of
# the SDL backend.
file(GLOB_RECURSE sources "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
set(faults "")
foreach(file ${sources})
  file(RELATIVE_PATH relative "${SOURCE_DIR}" "${file}")
  if(relative MATCHES "^platform/sdl/")
    continue()
  endif()
  file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line ${includes})
    if(line MATCHES "[<\"](SDL2/)?SDL[_.A-Za-z0-9]*[>\"]"
       OR (NOT relative MATCHES "^app/" AND line MATCHES "platform/sdl/"))
      string(APPEND faults "\n  ${relative}: ${line}")
    endif()
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR "Only platform/sdl includes SDL (and only app/ the backend's headers):${faults}")
endif()
