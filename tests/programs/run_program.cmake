# Runs the interpreter as a user would and compares what it writes, byte for
# byte, with the expected files.
#
#   -DBLOCKLANG=<executable>     the interpreter
#   -DTYPED_NAME=<name>          what is typed at the prompt
#   -DWORK_DIR=<dir>             where the interpreter runs
#   -DEXPECTED_STDOUT=<file>     the whole expected standard output
#   -DEXPECTED_STDERR=<file>     optional; standard error must be empty without it
#   -DDEEP_NESTING=<count>       optional; first writes <count> START lines and
#                                "PRINT 1" to WORK_DIR/TYPED_NAME
#   -DSCRATCH=<dir>              where the run's own files go
cmake_minimum_required(VERSION 3.25)

file(MAKE_DIRECTORY "${SCRATCH}")
if(DEFINED DEEP_NESTING)
  string(REPEAT "START\n" ${DEEP_NESTING} nested)
  file(WRITE "${WORK_DIR}/${TYPED_NAME}" "${nested}PRINT 1\n")
endif()

# The file name, then the final key the interpreter waits for.
file(WRITE "${SCRATCH}/stdin" "${TYPED_NAME}\nq\n")
execute_process(
  COMMAND "${BLOCKLANG}"
  WORKING_DIRECTORY "${WORK_DIR}"
  INPUT_FILE "${SCRATCH}/stdin"
  OUTPUT_FILE "${SCRATCH}/stdout"
  ERROR_FILE "${SCRATCH}/stderr"
  RESULT_VARIABLE status)

set(failures "")
if(NOT status STREQUAL "0")
  string(APPEND failures "exit status ${status}, expected 0\n")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${SCRATCH}/stdout" "${EXPECTED_STDOUT}"
                RESULT_VARIABLE stdoutDiffers)
if(NOT stdoutDiffers EQUAL 0)
  file(READ "${SCRATCH}/stdout" actual)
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

if(DEFINED DEEP_NESTING)
  file(REMOVE "${WORK_DIR}/${TYPED_NAME}")
endif()
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
