# SPDX-License-Identifier: MIT
# Plays neovim/session.lua in a headless Neovim on a copy of the program and
# compares its transcript with the expected one.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(COPY ${PROGRAM} DESTINATION ${WORK})
get_filename_component(programName ${PROGRAM} NAME)
set(ENV{BLOCKLANG} ${BLOCKLANG})
set(ENV{PROGRAM} ${WORK}/${programName})
set(ENV{TRANSCRIPT} ${WORK}/session.transcript)
set(ENV{XDG_STATE_HOME} ${WORK}/state)
set(ENV{XDG_DATA_HOME} ${WORK}/data)
execute_process(
  COMMAND ${NVIM} --headless --clean -n -i NONE -c "luafile ${SCRIPT}"
  INPUT_FILE /dev/null
  RESULT_VARIABLE status
  TIMEOUT 100)
if(EXISTS ${WORK}/session.transcript)
  file(READ ${WORK}/session.transcript transcript)
  message("${transcript}")
endif()
if(NOT status EQUAL 0)
  message(FATAL_ERROR "nvim ended with ${status}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/session.transcript ${EXPECTED}
  RESULT_VARIABLE differs)
if(differs)
  message(FATAL_ERROR "the transcript differs from ${EXPECTED}")
endif()
