# SPDX-License-Identifier: MIT
# Runs the interpreter as a user would and compares what it writes, byte for
# byte, with the expected files.
#
#   -DBLOCKLANG=<executable>     the interpreter
#   -DTYPED_NAME=<name>          what is typed at the prompt, taken whole
#   -DWORK_DIR=<dir>             where the interpreter runs
#   -DEXPECTED_STDOUT=<file>     the whole expected standard output
#   -DEXPECTED_STDERR=<file>     optional; standard error must be empty without it
#   -DSCRATCH=<dir>              where the run's own files go
# Optional, for runs that do not start from a stored program:
#   -DCOPY_FROM=<file>           first copies <file> to WORK_DIR/TYPED_NAME
#   -DGENERATE=<exe>|<kind>      first runs `<exe> <kind> WORK_DIR/TYPED_NAME
#                                EXPECTED_STDOUT`, which writes both files
#   -DSTDIN_FILE=<file>          standard input, verbatim, in place of the
#                                typed name and the final key
#   -DSTDOUT=closed|full         runs with standard output closed (>&-) or
#                                on /dev/full; EXPECTED_STDOUT is then empty
#   -DMEMORY_LIMIT_KB=<kb>       runs with its address space limited (ulimit -v)
#   -DVALGRIND=<exe>             runs the interpreter under valgrind memcheck
#                                with -DVALGRIND_SUPPRESSIONS=<file>
#   -DFAILED_DECLARATION=ON      the run ends by a failed "VAR": memory may
#                                then be, and must be, still reachable at exit
cmake_minimum_required(VERSION 3.25)

file(MAKE_DIRECTORY "${SCRATCH}")
set(source "${WORK_DIR}/${TYPED_NAME}")
if(DEFINED COPY_FROM)
  file(COPY_FILE "${COPY_FROM}" "${source}")
endif()
if(DEFINED GENERATE)
  string(REPLACE "|" ";" generate "${GENERATE}")
  execute_process(COMMAND ${generate} "${source}" "${EXPECTED_STDOUT}" RESULT_VARIABLE generated)
  if(NOT generated STREQUAL "0")
    message(FATAL_ERROR "cannot generate the program: ${generated}")
  endif()
endif()

if(NOT DEFINED STDIN_FILE)
  # The file name, then the final key the interpreter waits for.
  set(STDIN_FILE "${SCRATCH}/stdin")
  file(WRITE "${STDIN_FILE}" "${TYPED_NAME}\nq\n")
endif()

set(command "${BLOCKLANG}")
if(DEFINED VALGRIND)
  set(valgrindLog "${SCRATCH}/valgrind.log")
  file(REMOVE "${valgrindLog}")
  set(command "${VALGRIND}" --tool=memcheck --error-exitcode=99 --track-origins=yes
      --leak-check=full --show-leak-kinds=all --errors-for-leak-kinds=definite,indirect
      "--suppressions=${VALGRIND_SUPPRESSIONS}" "--log-file=${valgrindLog}" ${command})
endif()
if(DEFINED STDOUT)
  if(STDOUT STREQUAL "closed")
    set(redirect ">&-")
  elseif(STDOUT STREQUAL "full")
    set(redirect ">/dev/full")
  else()
    message(FATAL_ERROR "STDOUT must be closed or full, not ${STDOUT}")
  endif()
  set(command sh -c "exec \"$@\" ${redirect}" sh ${command})
endif()

if(DEFINED MEMORY_LIMIT_KB)
  set(command sh -c "ulimit -v ${MEMORY_LIMIT_KB} && exec \"$@\"" sh ${command})
endif()

# A run that hangs fails instead of holding up the tests.
execute_process(
  COMMAND ${command}
  WORKING_DIRECTORY "${WORK_DIR}"
  INPUT_FILE "${STDIN_FILE}"
  OUTPUT_FILE "${SCRATCH}/stdout"
  ERROR_FILE "${SCRATCH}/stderr"
  RESULT_VARIABLE status
  TIMEOUT 300)

set(failures "")
if(NOT status STREQUAL "0")
  string(APPEND failures "exit status ${status}, expected 0\n")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${SCRATCH}/stdout" "${EXPECTED_STDOUT}"
                RESULT_VARIABLE stdoutDiffers)
if(NOT stdoutDiffers EQUAL 0)
  file(SIZE "${SCRATCH}/stdout" stdoutSize)
  if(stdoutSize LESS 4096)
    file(READ "${SCRATCH}/stdout" actual)
  else()
    set(actual "(${stdoutSize} bytes, kept in ${SCRATCH}/stdout)")
  endif()
  string(APPEND failures "standard output differs from ${EXPECTED_STDOUT}; it was:\n${actual}\n")
endif()
if(DEFINED EXPECTED_STDERR)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${SCRATCH}/stderr" "${EXPECTED_STDERR}"
                  RESULT_VARIABLE stderrDiffers)
else()
  file(SIZE "${SCRATCH}/stderr" stderrSize)
  set(stderrDiffers ${stderrSize})
endif()
if(NOT stderrDiffers EQUAL 0)
  file(READ "${SCRATCH}/stderr" actual)
  string(APPEND failures "standard error is not as expected; it was:\n${actual}\n")
endif()

# Memory errors and lost blocks make valgrind's exit status 99. Memory still
# reachable at exit is the design's only after a failed "VAR", which ends the
# process without unwinding the table; the test says so by FAILED_DECLARATION.
if(DEFINED VALGRIND)
  if(NOT EXISTS "${valgrindLog}")
    message(FATAL_ERROR "${failures}valgrind wrote no report")
  endif()
  file(READ "${valgrindLog}" valgrindReport)
  string(REGEX MATCH "still reachable: ([0-9,]+) bytes in ([0-9,]+) blocks" reachable
         "${valgrindReport}")
  set(reachableBlocks 0)
  if(reachable)
    set(reachableBlocks ${CMAKE_MATCH_2})
  endif()
  if(NOT status STREQUAL "0")
    string(APPEND failures "valgrind found errors:\n${valgrindReport}\n")
  elseif(FAILED_DECLARATION AND reachableBlocks STREQUAL "0")
    string(APPEND failures "FAILED_DECLARATION is set, yet nothing is still reachable at exit: "
                           "does the run end by a failed VAR?\n")
  elseif(NOT FAILED_DECLARATION AND NOT reachableBlocks STREQUAL "0")
    string(APPEND failures "memory still reachable at the normal end of a run:\n"
                           "${valgrindReport}\n")
  endif()
endif()

# Generated files are large; a failed run keeps them for a look.
if(NOT failures)
  if(DEFINED COPY_FROM)
    file(REMOVE "${source}")
  endif()
  if(DEFINED GENERATE)
    file(REMOVE "${source}" "${EXPECTED_STDOUT}" "${SCRATCH}/stdout")
  endif()
endif()
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
