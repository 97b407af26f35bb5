# Cross-building the Windows programs for x86-64 with mingw-w64 (Debian:
# g++-mingw-w64-x86-64-posix). The programs link statically (CHECKER_STATIC_LINK), so the
# .exe needs nothing on the Windows machine beyond the system's own C runtime, msvcrt.dll.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

include("${CMAKE_CURRENT_LIST_DIR}/mingw_tools.cmake")
if(NOT QUEENS_MINGW_CXX)
  message(FATAL_ERROR "mingw-w64 not found: the Windows build needs ${QUEENS_MINGW_TRIPLE}-g++ (Debian: g++-mingw-w64-x86-64-posix)")
endif()
set(CMAKE_CXX_COMPILER "${QUEENS_MINGW_CXX}")

# GCC for Windows spills 32- and 64-byte vectors with aligned moves to stack frames it aligns to
# 16 bytes only, which faults. The assembler (binutils 2.38 and later) writes every aligned
# vector move as an unaligned one instead, as fast on aligned data: the vector scans are safe
# whatever the compiler spills.
set(queens_unaligned_moves -Wa,-muse-unaligned-vector-move)
execute_process(COMMAND "${QUEENS_MINGW_CXX}" ${queens_unaligned_moves} -x c++ -c -o /dev/null /dev/null
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${QUEENS_MINGW_CXX} ${queens_unaligned_moves}: the Windows build needs an assembler that takes -muse-unaligned-vector-move (binutils 2.38 or later)\n${out}")
endif()
set(CMAKE_CXX_FLAGS_INIT ${queens_unaligned_moves})

set(CMAKE_FIND_ROOT_PATH "/usr/${QUEENS_MINGW_TRIPLE}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
