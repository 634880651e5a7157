# SPDX-License-Identifier: MIT
# The emscripten toolchain, found through emcc on PATH, with the environment
# its tools need set by the build itself rather than the user's shell:
#
# - emcc's JavaScript optimizer loads acorn, which Debian installs as a Node
#   module under /usr/share/nodejs; NODE_PATH tells Node where to look.
# - emcc keeps its system libraries in a cache. Debian ships them prebuilt in
#   a frozen cache that anyone may read and nobody writes; another
#   installation builds them on first use, so when its cache folder is not
#   writable for this user, the cache moves into the build tree.
find_program(BLOCKLANG_EMCC emcc REQUIRED)
find_program(BLOCKLANG_EM_CONFIG em-config REQUIRED)
execute_process(COMMAND ${BLOCKLANG_EM_CONFIG} EMSCRIPTEN_ROOT
                OUTPUT_VARIABLE emscriptenRoot OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND ${BLOCKLANG_EM_CONFIG} CACHE
                OUTPUT_VARIABLE emscriptenCache OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND ${BLOCKLANG_EM_CONFIG} FROZEN_CACHE
                OUTPUT_VARIABLE frozenCache OUTPUT_STRIP_TRAILING_WHITESPACE)

set(nodePath /usr/share/nodejs /usr/lib/nodejs)
if(DEFINED ENV{NODE_PATH} AND NOT "$ENV{NODE_PATH}" STREQUAL "")
  list(PREPEND nodePath "$ENV{NODE_PATH}")
endif()
string(REPLACE ";" ":" nodePath "${nodePath}")
set(toolEnvironment "NODE_PATH=${nodePath}")

# CMake reads this file again for each check it compiles, in a scratch
# folder; the cache decision of the first reading holds for all of them.
if(NOT DEFINED BLOCKLANG_EM_CACHE)
  set(BLOCKLANG_EM_CACHE "")
  if(NOT frozenCache STREQUAL "True")
    execute_process(COMMAND test -w "${emscriptenCache}" RESULT_VARIABLE notWritable)
    if(NOT notWritable EQUAL 0)
      set(BLOCKLANG_EM_CACHE "${CMAKE_BINARY_DIR}/emscripten-cache")
    endif()
  endif()
  set(BLOCKLANG_EM_CACHE "${BLOCKLANG_EM_CACHE}" CACHE INTERNAL "emcc's cache when its own is not writable")
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES BLOCKLANG_EM_CACHE)
if(NOT BLOCKLANG_EM_CACHE STREQUAL "")
  list(APPEND toolEnvironment "EM_CACHE=${BLOCKLANG_EM_CACHE}")
endif()

include("${emscriptenRoot}/cmake/Modules/Platform/Emscripten.cmake")

set(CMAKE_CXX_COMPILER_LAUNCHER "${CMAKE_COMMAND};-E;env;${toolEnvironment}")
set(CMAKE_CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;${toolEnvironment}")
