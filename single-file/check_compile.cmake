# Compiles with exactly the command line a contest system uses (COMMAND, ';' between its words),
# then checks the source once more under -Wall -Wextra with each of COMPILERS, with the
# command's macros and, for the command's own compiler, its language standard: any warning of
# any of them fails the build. clang checks at C++20, the standard the sources are written in:
# its own default is older, and not every clang knows the newer names.
# With OBJDUMP, the Windows program PROGRAM written must keep no 32- or 64-byte vector on the
# stack: GCC for Windows spills them with aligned moves to frames it aligns to 16 bytes only,
# which faults, and a contest system's compile line has no flag against it. A compiler that
# writes every move unaligned, as Debian's does, keeps the same vectors on the stack.
#   cmake -DCOMMAND="g++;-O2;file.cpp;-o;run" -DSOURCE=file.cpp -DCOMPILERS="g++;clang++" -P check_compile.cmake
execute_process(COMMAND ${COMMAND} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
string(REPLACE ";" " " line "${COMMAND}")
if(NOT status EQUAL 0 OR NOT out STREQUAL "")
  message(FATAL_ERROR "${line}\n${out}")
endif()
set(kept ${COMMAND})
list(FILTER kept INCLUDE REGEX "^-(D|std=)")
foreach(compiler IN LISTS COMPILERS)
  set(words ${kept})
  if(compiler MATCHES "clang")
    list(FILTER words EXCLUDE REGEX "^-std=")
    list(APPEND words -std=gnu++20)
  endif()
  execute_process(COMMAND "${compiler}" -Wall -Wextra ${words} -fsyntax-only "${SOURCE}"
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0 OR NOT out STREQUAL "")
    string(REPLACE ";" " " flags "${words}")
    message(FATAL_ERROR "${compiler} -Wall -Wextra ${flags} -fsyntax-only ${SOURCE} (checking ${line})\n${out}")
  endif()
endforeach()
if(OBJDUMP)
  execute_process(COMMAND "${OBJDUMP}" -d --no-show-raw-insn "${PROGRAM}"
                  RESULT_VARIABLE status OUTPUT_VARIABLE code ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${OBJDUMP} -d ${PROGRAM} (checking ${line})\n${out}")
  endif()
  # A move to the stack names the register first, one from it the place first (AT&T order).
  string(REGEX MATCHALL "%[yz]mm[0-9]+,[^ \n]*\\(%r[sb]p[^ \n]*|[^ \n]*\\(%r[sb]p[^ \n]*,%[yz]mm[0-9]+"
         on_stack "${code}")
  if(on_stack)
    list(JOIN on_stack "\n" shown)
    message(FATAL_ERROR "${PROGRAM} keeps wide vectors on the stack, where a contest system's GCC for Windows may fault (${line}):\n${shown}")
  endif()
endif()
