# Headless Chromium, looked up once for everything that runs it: the packages print their
# statement to PDF with it, the tests render explain's page, bench/explain_pages times it.
# QUEENS_CHROMIUM is the browser; QUEENS_HEADLESS_CHROMIUM the script tools/headless_chromium
# of the build tree, which starts it with the options every use needs (the caller adds its
# profile, what to do and the page), or empty where Chromium is missing.
find_program(QUEENS_CHROMIUM NAMES chromium chromium-browser google-chrome
  DOC "Chromium, for the statement PDF and the page tests; empty to go without")
set(QUEENS_HEADLESS_CHROMIUM "")
if(QUEENS_CHROMIUM)
  set(QUEENS_HEADLESS_CHROMIUM "${PROJECT_BINARY_DIR}/tools/headless_chromium")
  configure_file("${CMAKE_CURRENT_LIST_DIR}/headless_chromium.in" "${QUEENS_HEADLESS_CHROMIUM}" @ONLY
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
else()
  message(STATUS "Chromium not found (Debian: chromium): the packages get no statement PDF, and "
    "the tests of explain's page in a browser are skipped")
endif()
