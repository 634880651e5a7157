# SPDX-License-Identifier: MIT
# `cmake --install` copies nothing until everything it copies from the build
# is there: an install after building one target alone stops before its
# first file, with a message, instead of leaving a prefix half-installed.
# Included before the first install() rule, so that this check runs first.
find_program(BLOCKLANG_GZIP gzip)
if(BLOCKLANG_GZIP)
  # Made by man/ (man reads the page compressed or not).
  set(BLOCKLANG_COMPRESSED_PAGE ${PROJECT_BINARY_DIR}/man/blocklang.1.gz)
endif()

set(built $<TARGET_FILE:blocklang> $<TARGET_FILE:blocklang_interactive_main>
    ${BLOCKLANG_COMPRESSED_PAGE})
install(CODE "
  foreach(file IN ITEMS ${built})
    if(NOT EXISTS \"\${file}\")
      message(FATAL_ERROR \"nothing installed: \${file} is not built yet; \"
                          \"build first (cmake --build ${PROJECT_BINARY_DIR})\")
    endif()
  endforeach()")
