# SPDX-License-Identifier: MIT
# How the native executables are linked. A small program is the run people
# make most often, so blocklang's start-up is kept near that of the smallest
# tools: the dynamic loader maps the C library alone and makes a few hundred
# relocations before main. bench/run.sh's start-up row measures it.
#
# - The C++ runtime is linked in (-static-libstdc++ -static-libgcc): the
#   shared one costs a third of the start (two more libraries to map, 1,700
#   symbol relocations), while the pieces blocklang uses (operator new, the
#   string, exception support) add about 100 KiB. The checking builds
#   (sanitizers, valgrind, fuzzing) keep the shared runtime, so that their
#   tools see every allocation; BLOCKLANG_STATIC_CXX_RUNTIME=OFF does the same
#   for a distribution that wants every C++ program on its one runtime.
# - --gc-sections over -ffunction-sections drops what nothing calls, of the
#   runtime's pieces too; --as-needed drops libm, which nothing uses.
# - -z now with RELRO: with so few symbols to bind, binding them all at start
#   costs nothing measurable and leaves the table read-only.
option(BLOCKLANG_STATIC_CXX_RUNTIME "Link the C++ runtime into blocklang" ON)

add_compile_options(-ffunction-sections -fdata-sections)

# blocklang_link_lean(<target>): the settings above for one executable.
function(blocklang_link_lean target)
  target_link_options(${target} PRIVATE LINKER:--gc-sections LINKER:--as-needed LINKER:-O1
                      LINKER:-z,now LINKER:-z,relro)
  set(checking BLOCKLANG_SANITIZE OR BLOCKLANG_FUZZ OR BLOCKLANG_VALGRIND)
  if(BLOCKLANG_STATIC_CXX_RUNTIME AND NOT (${checking}))
    target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc)
  endif()
endfunction()
