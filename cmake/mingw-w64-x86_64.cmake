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

set(CMAKE_FIND_ROOT_PATH "/usr/${QUEENS_MINGW_TRIPLE}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
