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
#   -DLOCALE=<name>|unset      LC_ALL for the sessions (C), or no locale
#                              variable at all
#   -DHISTORY=fifo|dangling_link|link_to_empty
#                              what stands at the history file's place
#                              (STATE scratch) before the first session: a
#                              FIFO, a link to a missing SCRATCH/nowhere, or
#                              a link to an empty SCRATCH/linked of mode 0644
#   -DEXPECT_HISTORY=<file>    the history file must then hold these bytes
#
# A session can run another one meanwhile (run "..."): $PTY_DRIVER,
# $BLOCKLANG and $SESSIONS name the driver, the interpreter and the folder of
# the scripts, and the working folder is SCRATCH.
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}/home")
string(REPLACE "|" ";" sessions "${SESSIONS}")
list(GET sessions 0 first_session)
get_filename_component(sessions_dir "${first_session}" DIRECTORY)
set(environment --env "HOME=${SCRATCH}/home" --env TERM=xterm --unset EDITRC
  --env "PTY_DRIVER=${DRIVER}" --env "BLOCKLANG=${BLOCKLANG}" --env "SESSIONS=${sessions_dir}")
if(LOCALE STREQUAL "unset")
  list(APPEND environment --unset LC_ALL --unset LC_CTYPE --unset LANG)
elseif(DEFINED LOCALE)
  list(APPEND environment --env "LC_ALL=${LOCALE}")
else()
  list(APPEND environment --env LC_ALL=C)
endif()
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

set(history "${SCRATCH}/state/blocklang/history")
if(DEFINED HISTORY)
  file(MAKE_DIRECTORY "${SCRATCH}/state/blocklang")
endif()
if(HISTORY STREQUAL "fifo")
  execute_process(COMMAND mkfifo "${history}" COMMAND_ERROR_IS_FATAL ANY)
elseif(HISTORY STREQUAL "dangling_link")
  file(CREATE_LINK "${SCRATCH}/nowhere" "${history}" SYMBOLIC)
elseif(HISTORY STREQUAL "link_to_empty")
  file(TOUCH "${SCRATCH}/linked")
  file(CHMOD "${SCRATCH}/linked" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  file(CREATE_LINK "${SCRATCH}/linked" "${history}" SYMBOLIC)
endif()

foreach(session IN LISTS sessions)
  execute_process(COMMAND "${DRIVER}" ${environment} "${session}" -- "${BLOCKLANG}" -i
    WORKING_DIRECTORY "${SCRATCH}" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "session ${session} failed")
  endif()
endforeach()

if(DEFINED EXPECT_FILE AND NOT EXISTS "${SCRATCH}/${EXPECT_FILE}")
  message(FATAL_ERROR "${EXPECT_FILE} is missing after the sessions")
endif()

if(HISTORY STREQUAL "dangling_link" AND EXISTS "${SCRATCH}/nowhere")
  message(FATAL_ERROR "the history was written through a dangling link")
endif()
if(HISTORY STREQUAL "link_to_empty")
  execute_process(COMMAND stat -c %a "${SCRATCH}/linked" OUTPUT_VARIABLE mode
    OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_SYMLINK "${history}" OR NOT mode STREQUAL "644")
    message(FATAL_ERROR "the link became a file or its target's mode ${mode}")
  endif()
endif()
if(DEFINED EXPECT_HISTORY)
  file(READ "${history}" actual HEX)
  file(READ "${EXPECT_HISTORY}" expected HEX)
  if(NOT actual STREQUAL expected)
    file(READ "${history}" shown)
    message(FATAL_ERROR "the history holds\n${shown}")
  endif()
endif()
