# SPDX-License-Identifier: MIT
# The Emacs mode's keyword list holds the interpreter's keywords, those of
# the keyword namespace in src/driver/keywords.h, in the same order.
#
#   -DEMACS=<executable> -DMODE_DIR=<editors/emacs> -DKEYWORDS_H=<keywords.h>
cmake_minimum_required(VERSION 3.25)

file(STRINGS "${KEYWORDS_H}" lines)
set(inKeywords OFF)
set(expected "")
foreach(line IN LISTS lines)
  if(line MATCHES "^namespace keyword {")
    set(inKeywords ON)
  elseif(line MATCHES "^}")
    set(inKeywords OFF)
  elseif(inKeywords AND line MATCHES "= \"([^\"]+)\";")
    string(APPEND expected "${CMAKE_MATCH_1}\n")
  endif()
endforeach()
if(expected STREQUAL "")
  message(FATAL_ERROR "no keywords found in ${KEYWORDS_H}")
endif()
execute_process(
  COMMAND "${EMACS}" --batch -Q -L "${MODE_DIR}" -l blocklang-mode
    --eval "(princ (mapconcat (lambda (word) (concat word \"\\n\")) blocklang-keywords \"\"))"
  OUTPUT_VARIABLE actual RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT actual STREQUAL expected)
  message(FATAL_ERROR "blocklang-keywords is\n${actual}but the interpreter's keywords are\n${expected}")
endif()
