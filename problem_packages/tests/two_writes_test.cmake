# Writes the packages twice, a few seconds apart, and checks that both writes and the build's
# own packages are the same bytes, file for file and zip for zip: nothing depends on the time,
# the order files are found in, or the run.
#
#     cmake -DSETTINGS=FILE -DWRITE_PACKAGE=write_package.cmake -DWORK=FOLDER -DBUILT=FOLDER -DNAME=TASK -P two_writes_test.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${WORK}")
foreach(write first second)
  if(write STREQUAL second)
    # The zip's times have a resolution of two seconds.
    execute_process(COMMAND "${CMAKE_COMMAND}" -E sleep 3)
  endif()
  file(MAKE_DIRECTORY "${WORK}/${write}")
  execute_process(COMMAND "${CMAKE_COMMAND}" "-DSETTINGS=${SETTINGS}" "-DDIR=${WORK}/${write}" -P "${WRITE_PACKAGE}"
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "The ${write} write of the packages failed (${status})")
  endif()
endforeach()

set(differ "")
foreach(package ${NAME} ${NAME}-polygon ${NAME}-cms ${NAME}-ejudge ${NAME}-dmoj)
  file(GLOB_RECURSE first_files RELATIVE "${WORK}/first/${package}" LIST_DIRECTORIES false "${WORK}/first/${package}/*")
  file(GLOB_RECURSE second_files RELATIVE "${WORK}/second/${package}" LIST_DIRECTORIES false "${WORK}/second/${package}/*")
  list(SORT first_files)
  list(SORT second_files)
  if(NOT first_files STREQUAL second_files)
    message(FATAL_ERROR "The two writes of ${package} hold different files:\n${first_files}\n${second_files}")
  endif()
  if(NOT first_files)
    message(FATAL_ERROR "The first write of ${package} holds no file")
  endif()
  foreach(file IN LISTS first_files)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${WORK}/first/${package}/${file}"
        "${WORK}/second/${package}/${file}"
      RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      list(APPEND differ "${package}/${file}")
    endif()
  endforeach()
  foreach(zip "${WORK}/second/${package}.zip" "${BUILT}/${package}.zip")
    execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${WORK}/first/${package}.zip" "${zip}" RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      list(APPEND differ "${zip}")
    endif()
  endforeach()
endforeach()
if(differ)
  message(FATAL_ERROR "Not the same bytes: ${differ}")
endif()
file(REMOVE_RECURSE "${WORK}")
