# Writes queens-explain.html: the page with the worker's script, explain's module (the one script
# emscripten wrote, the WebAssembly inside it) and the page's own script in its three places.
# Run as cmake -DPAGE=... -DWORKER=... -DMODULE=... -DSCRIPT=... -DOUTPUT=... -P assemble_page.cmake.
foreach(input PAGE WORKER MODULE SCRIPT)
  file(READ "${${input}}" ${input}_TEXT)
endforeach()

# A script's text ends at the first "</script" in it, and "<!--" changes how the rest is read:
# neither may appear in what goes inside the page's script elements.
foreach(input WORKER MODULE SCRIPT)
  string(TOLOWER "${${input}_TEXT}" lowered)
  foreach(breaker "</script" "<!--")
    string(FIND "${lowered}" "${breaker}" at)
    if(NOT at EQUAL -1)
      message(FATAL_ERROR "${${input}}: holds \"${breaker}\" at byte ${at}, which would end its script element early")
    endif()
  endforeach()
endforeach()

set(text "${PAGE_TEXT}")
foreach(place WORKER MODULE SCRIPT)
  set(marker "/* EXPLAIN ${place} */")
  string(FIND "${text}" "${marker}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${PAGE}: the place \"${marker}\" is missing")
  endif()
  string(REPLACE "${marker}" "${${place}_TEXT}" text "${text}")
endforeach()

# Whole or not at all: the page appears by a rename.
file(WRITE "${OUTPUT}.tmp" "${text}")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
