# SPDX-License-Identifier: MIT
# Runs the interpreter in script mode and compares its standard output,
# standard error and exit status, byte for byte, with what is expected.
#
#   -DBLOCKLANG=<executable>     the interpreter
#   -DWORK_DIR=<dir>             where it runs (file names in diagnostics are
#                                relative to it)
#   -DARGS=<a|b|...>             its arguments, separated by "|"
#   -DEXPECTED_STDOUT=<file>     the whole expected standard output
#   -DEXPECTED_STDERR=<file>     optional; standard error must be empty without it
#   -DEXPECTED_STATUS=<n>        the exit status
# Optional:
#   -DSTDIN_FILE=<file>          standard input (otherwise empty)
#   -DMERGED=ON                  standard error goes where standard output
#                                goes, as with 2>&1; EXPECTED_STDOUT holds both
#   -DSTDOUT=full                standard output is /dev/full
cmake_minimum_required(VERSION 3.25)

string(REPLACE "|" ";" arguments "${ARGS}")
if(NOT DEFINED STDIN_FILE)
  set(STDIN_FILE /dev/null)
endif()
set(command "${BLOCKLANG}" ${arguments})
if(STDOUT STREQUAL "full")
  set(command sh -c "exec \"$@\" >/dev/full" sh ${command})
endif()
if(MERGED)
  # One shell descriptor for both streams, so the order is the writes' order.
  set(command sh -c "exec \"$@\" 2>&1" sh ${command})
endif()
execute_process(COMMAND ${command}
  WORKING_DIRECTORY "${WORK_DIR}"
  INPUT_FILE "${STDIN_FILE}"
  OUTPUT_VARIABLE stdout
  ERROR_VARIABLE stderr
  RESULT_VARIABLE status)

file(READ "${EXPECTED_STDOUT}" expectedStdout)
set(expectedStderr "")
if(DEFINED EXPECTED_STDERR)
  file(READ "${EXPECTED_STDERR}" expectedStderr)
endif()
if(NOT stdout STREQUAL expectedStdout)
  message(SEND_ERROR "standard output differs:\n--- got ---\n${stdout}--- expected ---\n${expectedStdout}")
endif()
if(NOT stderr STREQUAL expectedStderr)
  message(SEND_ERROR "standard error differs:\n--- got ---\n${stderr}--- expected ---\n${expectedStderr}")
endif()
if(NOT status STREQUAL EXPECTED_STATUS)
  message(SEND_ERROR "exit status ${status}, expected ${EXPECTED_STATUS}")
endif()
