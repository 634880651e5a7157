# SPDX-License-Identifier: MIT
# Runs each rule of the TextMate grammar over a source file with a
# Perl-compatible regular expression engine (grep -P, close to the Oniguruma
# engine that editors use for these patterns) and compares what each rule
# matches with the expected list. Each rule runs alone here; in an editor the
# comment rule, first in the list, takes a COM line whole.
#
#   -DGRAMMAR=<file>   the .tmLanguage.json grammar
#   -DSOURCE=<file>    the source file to match
#   -DEXPECTED=<file>  lines "rule line:matched text", rule by rule
#   -DACTUAL=<file>    where the actual list is written
cmake_minimum_required(VERSION 3.25)

file(READ "${GRAMMAR}" grammar)
string(JSON scope GET "${grammar}" scopeName)
string(JSON fileType GET "${grammar}" fileTypes 0)
if(NOT scope STREQUAL "source.blocklang" OR NOT fileType STREQUAL "bl")
  message(FATAL_ERROR "scopeName is '${scope}' and the first file type '${fileType}'")
endif()

set(actual "")
string(JSON ruleCount LENGTH "${grammar}" repository)
math(EXPR last "${ruleCount} - 1")
foreach(index RANGE ${last})
  string(JSON rule MEMBER "${grammar}" repository ${index})
  string(JSON pattern GET "${grammar}" repository ${rule} match)
  execute_process(COMMAND grep -noP -- "${pattern}" "${SOURCE}"
                  OUTPUT_VARIABLE matches RESULT_VARIABLE status)
  if(status GREATER 1)
    message(FATAL_ERROR "grep rejected the pattern of rule ${rule}: ${pattern}")
  endif()
  string(REGEX REPLACE "([^\n]+)" "${rule} \\1" matches "${matches}")
  string(APPEND actual "${matches}")
endforeach()

file(WRITE "${ACTUAL}" "${actual}")
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${ACTUAL}" "${EXPECTED}"
                RESULT_VARIABLE differs)
if(NOT differs EQUAL 0)
  message(FATAL_ERROR "the grammar's matches differ from ${EXPECTED}; they were:\n${actual}")
endif()
