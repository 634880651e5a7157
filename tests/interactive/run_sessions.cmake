# SPDX-License-Identifier: MIT
# Plays one or more session scripts, one after the other, each against a
# fresh `blocklang -i` in a pseudo-terminal, in a scratch home folder that
# the sessions share (so that a later one sees the history of an earlier
# one) and that starts empty.
#
#   -DDRIVER=<pty_driver>      -DBLOCKLANG=<executable>
#   -DSESSIONS=<a|b|...>       the session scripts, in order
#   -DSCRATCH=<dir>            emptied, then HOME (SCRATCH/home)
#   -DSTATE=home|scratch|<dir> where XDG_STATE_HOME points: unset (home),
#                              SCRATCH/state, or the given folder
#   -DCOLOUR=ON                leave NO_COLOR unset
#   -DEXPECT_FILE=<path>       a file, relative to SCRATCH, that must exist
#                              at the end
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}/home")
set(environment --env "HOME=${SCRATCH}/home" --env TERM=xterm --env LC_ALL=C --unset EDITRC)
if(STATE STREQUAL "scratch")
  list(APPEND environment --env "XDG_STATE_HOME=${SCRATCH}/state")
elseif(STATE STREQUAL "home" OR NOT DEFINED STATE)
  list(APPEND environment --unset XDG_STATE_HOME)
else()
  list(APPEND environment --env "XDG_STATE_HOME=${STATE}")
endif()
if(COLOUR)
  list(APPEND environment --unset NO_COLOR)
else()
  list(APPEND environment --env NO_COLOR=1)
endif()

string(REPLACE "|" ";" sessions "${SESSIONS}")
foreach(session IN LISTS sessions)
  execute_process(COMMAND "${DRIVER}" ${environment} "${session}" -- "${BLOCKLANG}" -i
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "session ${session} failed")
  endif()
endforeach()

if(DEFINED EXPECT_FILE AND NOT EXISTS "${SCRATCH}/${EXPECT_FILE}")
  message(FATAL_ERROR "${EXPECT_FILE} is missing after the sessions")
endif()
