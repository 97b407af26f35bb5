# One Wine server for every test of the Windows programs in a run of the suite, started before
# the first and stopped after the last (CTest's fixture wine_server).
#
#     cmake -DACTION=start|stop -DWINE=PROGRAM -DWINESERVER=PROGRAM -DPREFIX=FOLDER -P wine_server.cmake
#
# A server that ends when it has been idle for its time (its persistence) resets the connection
# of a Wine program that starts just then ("wine client error:0: recvmsg: Connection reset by
# peer"), and a loaded machine leaves such gaps between tests. So the server the tests use is
# started here with a persistence longer than any run of the suite, after any server already
# running for the prefix (one of a short persistence) is stopped; `stop` ends it. WINE and
# WINESERVER empty: Wine is missing, there is nothing to do (the tests say they are skipped).
cmake_minimum_required(VERSION 3.25)
if(NOT WINE OR NOT WINESERVER)
  return()
endif()

# Wine quiet, and no Mono or Gecko installer and no menu entries while it creates the prefix, as
# the tests run it. What Wine leaves running keeps the standard streams it was given: never
# CTest's pipes, or CTest would wait for it.
function(run_wine what)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env "WINEPREFIX=${PREFIX}" WINEDEBUG=-all
      WINEDLLOVERRIDES=mscoree,mshtml,winemenubuilder.exe=d ${ARGN}
    INPUT_FILE /dev/null OUTPUT_FILE /dev/null ERROR_FILE /dev/null RESULT_VARIABLE status)
  set(${what} ${status} PARENT_SCOPE)
endfunction()

# Stops the prefix's server, if one runs, and waits until it is gone.
run_wine(ignored "${WINESERVER}" -k)
run_wine(ignored "${WINESERVER}" -w)
if(ACTION STREQUAL "stop")
  return()
endif()
if(NOT ACTION STREQUAL "start")
  message(FATAL_ERROR "ACTION is \"${ACTION}\", not start or stop")
endif()

file(MAKE_DIRECTORY "${PREFIX}")
run_wine(status "${WINESERVER}" -p3600)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${WINESERVER} -p3600 with WINEPREFIX=${PREFIX} failed with status ${status}")
endif()
# The prefix is created once; the tests find it ready by the file they also write.
if(NOT EXISTS "${PREFIX}.ready")
  run_wine(status "${WINE}" wineboot.exe --init)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "wineboot --init with WINEPREFIX=${PREFIX} failed with status ${status}")
  endif()
  file(TOUCH "${PREFIX}.ready")
endif()
