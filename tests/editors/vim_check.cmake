# SPDX-License-Identifier: MIT
# Opens a source file in Vim with the bundled runtime files (file type
# detection, file type plugins, indent files and syntax on, as Vim's
# defaults.vim has them), runs a Vim script that writes a list about the
# buffer, and compares that list with the expected one. No swap file (-n),
# so that tests may open the same file at once.
#
#   -DVIM=<executable>      Vim
#   -DRUNTIME=<dir>         the bundled runtime folder (ftdetect/, ftplugin/, indent/,
#                           syntax/, compiler/)
#   -DSOURCE=<file>         the source file to open; its name must end in .bl
#   -DSCRIPT=<file>         the Vim script; it writes its list to g:out and quits
#   -DEXPECTED=<file>       the expected list
#   -DACTUAL=<file>         where the actual list is written
#   -DBLOCKLANG_DIR=<dir>   optional: put first on PATH, for scripts that run
#                           the interpreter
cmake_minimum_required(VERSION 3.25)

file(REMOVE "${ACTUAL}")
if(DEFINED BLOCKLANG_DIR)
  set(ENV{PATH} "${BLOCKLANG_DIR}:$ENV{PATH}")
endif()
execute_process(
  COMMAND "${VIM}" -N -es -n -u NONE -i NONE
    --cmd "set runtimepath^=${RUNTIME}"
    -c "filetype plugin indent on" -c "syntax on"
    -c "let g:out = '${ACTUAL}'"
    -c "edit ${SOURCE}"
    -c "source ${SCRIPT}"
  INPUT_FILE /dev/null
  RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT EXISTS "${ACTUAL}")
  message(FATAL_ERROR "Vim failed (status ${status}) or wrote no list")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${ACTUAL}" "${EXPECTED}"
                RESULT_VARIABLE differs)
if(NOT differs EQUAL 0)
  file(READ "${ACTUAL}" actual)
  message(FATAL_ERROR "the list differs from ${EXPECTED}; it was:\n${actual}")
endif()
