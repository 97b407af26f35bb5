# Writes the package twice, a few seconds apart, and checks that both writes and the build's
# own package are the same bytes, file for file and zip for zip: nothing depends on the time,
# the order files are found in, or the run.
#
#     cmake -DSETTINGS=FILE -DWRITE_PACKAGE=write_package.cmake -DWORK=FOLDER -DBUILT_ZIP=ZIP -P two_writes_test.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
foreach(write first second)
  if(write STREQUAL second)
    # The zip's times have a resolution of two seconds.
    execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 3)
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -DSETTINGS=${SETTINGS} -DOUT=${WORK}/${write}
      -DZIP=${WORK}/${write}.zip -P ${WRITE_PACKAGE}
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "The ${write} write of the package failed (${status})")
  endif()
endforeach()

file(GLOB_RECURSE first_files RELATIVE ${WORK}/first LIST_DIRECTORIES false ${WORK}/first/*)
file(GLOB_RECURSE second_files RELATIVE ${WORK}/second LIST_DIRECTORIES false ${WORK}/second/*)
list(SORT first_files)
list(SORT second_files)
if(NOT first_files STREQUAL second_files)
  message(FATAL_ERROR "The two writes hold different files:\n${first_files}\n${second_files}")
endif()
set(differ "")
foreach(file IN LISTS first_files)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/first/${file} ${WORK}/second/${file}
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    list(APPEND differ ${file})
  endif()
endforeach()
foreach(zip ${WORK}/second.zip ${BUILT_ZIP})
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/first.zip ${zip} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    list(APPEND differ ${zip})
  endif()
endforeach()
if(differ)
  message(FATAL_ERROR "Not the same bytes: ${differ}")
endif()
file(REMOVE_RECURSE ${WORK})
