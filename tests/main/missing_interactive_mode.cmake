# SPDX-License-Identifier: MIT
# Runs a copy of BLOCKLANG, alone in the folder SCRATCH, with -i.
file(REMOVE_RECURSE ${SCRATCH})
file(COPY ${BLOCKLANG} DESTINATION ${SCRATCH})
get_filename_component(name ${BLOCKLANG} NAME)
execute_process(COMMAND ${SCRATCH}/${name} -i
  INPUT_FILE /dev/null OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
set(expected "^blocklang: cannot start the interactive mode: [^\n]*/libexec/blocklang/blocklang-interactive: No such file or directory\n$")
if(NOT status EQUAL 2 OR NOT out STREQUAL "" OR NOT err MATCHES "${expected}")
  message(FATAL_ERROR "status ${status}, stdout '${out}', stderr '${err}'")
endif()
