# SPDX-License-Identifier: MIT
# Plays nvim_keys.lua in a headless Neovim, with the bundled Vim and Neovim
# files first on its runtime path, on a copy of the program, and compares
# its transcript with the expected one.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(COPY ${PROGRAM} DESTINATION ${WORK})
get_filename_component(programName ${PROGRAM} NAME)
get_filename_component(blocklangDir ${BLOCKLANG} DIRECTORY)
set(ENV{PATH} "${blocklangDir}:$ENV{PATH}")
set(ENV{BLOCKLANG} ${BLOCKLANG})
set(ENV{SOURCE} ${WORK}/${programName})
set(ENV{TRANSCRIPT} ${WORK}/keys.transcript)
set(ENV{XDG_STATE_HOME} ${WORK}/state)
set(ENV{XDG_DATA_HOME} ${WORK}/data)
set(ENV{XDG_CONFIG_HOME} ${WORK}/config)
execute_process(
  COMMAND ${NVIM} --headless --clean -n -i NONE
    --cmd "set runtimepath^=${EDITORS}/vim,${EDITORS}/nvim"
    -c "luafile ${SCRIPT}"
  WORKING_DIRECTORY ${WORK}
  INPUT_FILE /dev/null
  OUTPUT_QUIET
  RESULT_VARIABLE status
  TIMEOUT 100)
if(EXISTS ${WORK}/keys.transcript)
  file(READ ${WORK}/keys.transcript transcript)
  message("${transcript}")
endif()
if(NOT status EQUAL 0)
  message(FATAL_ERROR "nvim ended with ${status}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/keys.transcript ${EXPECTED}
  RESULT_VARIABLE differs)
if(differs)
  message(FATAL_ERROR "the transcript differs from ${EXPECTED}")
endif()
