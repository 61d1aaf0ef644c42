# scripts/screenshots.sh on folders of shots, with the game the build made:
#   cmake -DSCRIPT=... -DJETPURR=... -DWORK_DIR=... -P CheckScreenshotScript.cmake
# Good shots give their pictures; a click on a button that is not there, a last frame
# not as the shot expects, or a shot without its flags line, stops the script with a
# message and leaves no picture.

function(run_script folder)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env JETPURR=${JETPURR} bash ${SCRIPT} ${folder}
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(code "${code}" PARENT_SCOPE)
  set(said "${out}${err}" PARENT_SCOPE)
endfunction()

function(expect_failure folder needle)
  run_script(${folder})
  if(code EQUAL 0)
    message(FATAL_ERROR "${folder}: the script succeeded:\n${said}")
  endif()
  string(FIND "${said}" "${needle}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${folder}: the script did not say '${needle}':\n${said}")
  endif()
  file(GLOB pictures ${folder}/*.png)
  if(pictures)
    message(FATAL_ERROR "${folder}: a failed shot left pictures: ${pictures}")
  endif()
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/good ${WORK_DIR}/missing ${WORK_DIR}/unexpected ${WORK_DIR}/unflagged)

file(WRITE ${WORK_DIR}/good/title.txt "# flags: --window 90x160 --seed 1 --frames 20\n")
file(WRITE ${WORK_DIR}/good/shop.txt
     "# flags: --window 90x160 --seed 1 --frames 40\n# expect: \"scene\":\"ShopScene\"\n20 click Shop Button\n")
run_script(${WORK_DIR}/good)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "good shots failed (${code}):\n${said}")
endif()
foreach(shot title shop)
  if(NOT EXISTS ${WORK_DIR}/good/${shot}.png)
    message(FATAL_ERROR "no picture for the shot '${shot}':\n${said}")
  endif()
endforeach()

file(WRITE ${WORK_DIR}/missing/shop.txt "# flags: --window 90x160 --seed 1 --frames 40\n20 click Shop Buton\n")
expect_failure(${WORK_DIR}/missing "click Shop Buton: there is no button of that name in this scene")

file(WRITE ${WORK_DIR}/unexpected/shop.txt
     "# flags: --window 90x160 --seed 1 --frames 40\n# expect: \"scene\":\"ShopScene\"\n20 tap\n")
expect_failure(${WORK_DIR}/unexpected "the last frame is not as the shot expects (\"scene\":\"ShopScene\")")

file(WRITE ${WORK_DIR}/unflagged/title.txt "20 tap\n")
expect_failure(${WORK_DIR}/unflagged "the first line must be '# flags: ...'")

file(REMOVE_RECURSE ${WORK_DIR})
