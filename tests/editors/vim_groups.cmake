# SPDX-License-Identifier: MIT
# Opens a source file in Vim with the bundled runtime files, lets file type
# detection pick the syntax, and compares the syntax group of every word with
# the expected list.
#
#   -DVIM=<executable>  Vim, built with syntax support
#   -DRUNTIME=<dir>     the folder holding ftdetect/ and syntax/
#   -DSOURCE=<file>     the source file to open; its name must end in .bl
#   -DEXPECTED=<file>   lines "line:column word group"
#   -DACTUAL=<file>     where the actual list is written
cmake_minimum_required(VERSION 3.25)

get_filename_component(script "${CMAKE_CURRENT_LIST_DIR}/word_groups.vim" ABSOLUTE)
file(REMOVE "${ACTUAL}")
execute_process(
  COMMAND "${VIM}" -N -es -u NONE -i NONE
    --cmd "set runtimepath^=${RUNTIME}"
    -c "filetype on" -c "syntax on"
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
  message(FATAL_ERROR "the syntax groups differ from ${EXPECTED}; they were:\n${actual}")
endif()
