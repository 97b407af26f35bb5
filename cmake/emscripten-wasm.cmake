# Building explain for the browser with emscripten (Debian: emscripten node-acorn): emscripten's
# own toolchain file, found beside emcc wherever emscripten is installed, and the JavaScript
# optimiser's parser, acorn, made reachable where Debian's package keeps it.
find_program(QUEENS_EMCC emcc DOC "emscripten's compiler driver")
if(NOT QUEENS_EMCC)
  message(FATAL_ERROR "emscripten not found: the browser page needs emcc (Debian: apt-get install emscripten node-acorn)")
endif()
get_filename_component(queens_emscripten_root "${QUEENS_EMCC}" REALPATH)
get_filename_component(queens_emscripten_root "${queens_emscripten_root}" DIRECTORY)
include("${queens_emscripten_root}/cmake/Modules/Platform/Emscripten.cmake")

# emcc runs its optimiser with node, which must find acorn: Debian's node-acorn lies in
# /usr/share/nodejs, where a node not from Debian does not look.
execute_process(COMMAND node -e "require('acorn')" RESULT_VARIABLE queens_acorn_missing
  OUTPUT_QUIET ERROR_QUIET)
if(queens_acorn_missing)
  if(EXISTS /usr/share/nodejs/acorn)
    set(CMAKE_CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=/usr/share/nodejs")
  else()
    message(FATAL_ERROR "node cannot find acorn, which emscripten's optimiser needs (Debian: apt-get install node-acorn)")
  endif()
endif()
