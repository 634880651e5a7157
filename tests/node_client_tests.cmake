# SPDX-License-Identifier: MIT
# Tests in Node that drive blocklang through a protocol client that is not
# ours, installed by `npm ci` in the calling folder from its lock file:
#
#   add_node_client_tests(PREFIX lsp CLIENT vscode-languageserver-protocol
#                         WHAT "The language server's" TESTS features robustness)
#
# adds PREFIX/NAME for each NAME.test.mjs. Without Node nothing is added;
# without the client one test is shown as skipped, not passed: a run
# without the client is not a full one, as CI (which installs it) makes
# sure of.
function(add_node_client_tests)
  cmake_parse_arguments(PARSE_ARGV 0 ARG "" "PREFIX;CLIENT;WHAT" "TESTS")
  find_program(BLOCKLANG_NODE NAMES node nodejs)
  if(NOT BLOCKLANG_NODE)
    return()
  endif()
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/node_modules/${ARG_CLIENT}/package.json)
    foreach(name IN LISTS ARG_TESTS)
      add_test(NAME ${ARG_PREFIX}/${name}
        COMMAND ${BLOCKLANG_NODE} --test ${CMAKE_CURRENT_SOURCE_DIR}/${name}.test.mjs
        WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
      set_tests_properties(${ARG_PREFIX}/${name} PROPERTIES
        ENVIRONMENT BLOCKLANG=$<TARGET_FILE:blocklang> TIMEOUT 300)
    endforeach()
  else()
    set(needClient "${ARG_WHAT} Node tests need their client: run `npm ci` in ${CMAKE_CURRENT_SOURCE_DIR}")
    add_test(NAME ${ARG_PREFIX}/need_node_client COMMAND ${CMAKE_COMMAND} -E echo "${needClient}.")
    set_tests_properties(${ARG_PREFIX}/need_node_client PROPERTIES
      SKIP_REGULAR_EXPRESSION "need their client")
  endif()
endfunction()
