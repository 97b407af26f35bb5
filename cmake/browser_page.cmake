# queens-explain.html, explain in the browser (explain_browser/), made by every build where
# emscripten is found: the wasm preset's configuration built as a project of its own in wasm/ of
# this build tree, whatever this build's own compiler. QUEENS_BROWSER_PAGE is the page, or empty
# where emscripten is missing; the target browser_page makes it.
find_program(QUEENS_EMCC_FOUND emcc DOC "emscripten's compiler driver, for queens-explain.html")
set(QUEENS_BROWSER_PAGE "")
if(QUEENS_EMCC_FOUND)
  include(ExternalProject)
  set(QUEENS_BROWSER_PAGE "${PROJECT_BINARY_DIR}/wasm/queens-explain.html")
  ExternalProject_Add(browser_page
    SOURCE_DIR "${PROJECT_SOURCE_DIR}"
    BINARY_DIR "${PROJECT_BINARY_DIR}/wasm"
    CMAKE_ARGS
      "-DCMAKE_TOOLCHAIN_FILE=${PROJECT_SOURCE_DIR}/cmake/emscripten-wasm.cmake"
      -DCMAKE_BUILD_TYPE=Release
      -DBUILD_TESTING=OFF
      -DCHECKER_STATIC_LINK=OFF
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS "${QUEENS_BROWSER_PAGE}")
else()
  message(STATUS "emscripten not found (Debian: emscripten node-acorn): queens-explain.html, explain "
    "in the browser, is not built, and its tests are skipped")
endif()
