# SPDX-License-Identifier: MIT
# Opens a source file in Vim with the bundled runtime files, runs ":make"
# with the blocklang compiler (the interpreter found first on PATH), and
# compares the quickfix entries with the expected list.
#
#   -DVIM=<executable>      Vim
#   -DRUNTIME=<dir>         the folder holding compiler/
#   -DBLOCKLANG_DIR=<dir>   the folder of the interpreter to run
#   -DSOURCE=<file>         the source file
#   -DEXPECTED=<file>       lines "LINE:COLUMN TYPE TEXT"
#   -DACTUAL=<file>         where the actual list is written
cmake_minimum_required(VERSION 3.25)

get_filename_component(script "${CMAKE_CURRENT_LIST_DIR}/quickfix_entries.vim" ABSOLUTE)
file(REMOVE "${ACTUAL}")
set(ENV{PATH} "${BLOCKLANG_DIR}:$ENV{PATH}")
execute_process(
  COMMAND "${VIM}" -N -es -u NONE -i NONE
    --cmd "set runtimepath^=${RUNTIME}"
    -c "let g:out = '${ACTUAL}'"
    -c "edit ${SOURCE}"
    -c "source ${script}"
  INPUT_FILE /dev/null
  RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT EXISTS "${ACTUAL}")
  message(FATAL_ERROR "Vim failed (status ${status}) or wrote no list")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${ACTUAL}" "${EXPECTED}"
                RESULT_VARIABLE differs)
if(NOT differs EQUAL 0)
  file(READ "${ACTUAL}" actual)
  message(FATAL_ERROR "the quickfix entries differ from ${EXPECTED}; they were:\n${actual}")
endif()
