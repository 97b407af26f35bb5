# The mingw-w64 tools for x86-64 Windows (Debian: g++-mingw-w64-x86-64-posix), looked up once
# for the Windows cross build (the toolchain file), the one-file sources' Windows build and the
# tests of checker.exe. The posix variant first, the one the build machines install; this
# single-threaded program runs alike built with the win32 variant. Each is empty (false) where
# it is missing.
set(QUEENS_MINGW_TRIPLE x86_64-w64-mingw32)
find_program(QUEENS_MINGW_CXX NAMES ${QUEENS_MINGW_TRIPLE}-g++-posix ${QUEENS_MINGW_TRIPLE}-g++
  DOC "mingw-w64's C++ compiler for x86-64 Windows")
find_program(QUEENS_MINGW_OBJDUMP NAMES ${QUEENS_MINGW_TRIPLE}-objdump DOC "mingw-w64's objdump")
