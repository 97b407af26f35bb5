# Checks that every relative link of ROOT/README.md and ROOT/docs/*.md finds its file, and that
# every #anchor names a heading of the page it points to, as GitHub makes a heading's anchor.
# Links to other sites (https:, mailto:) are left alone. Each broken link is named with its
# page and line; the script fails when there is one.
#
#   cmake -DROOT=DIR -P check_links.cmake

cmake_minimum_required(VERSION 3.25)

if(NOT ROOT)
  message(FATAL_ERROR "check_links.cmake: ROOT is not set")
endif()

# The text of a page without its blocks of code, where brackets and hashes are no links or
# headings: fenced blocks and lines indented by four spaces. Each line of an indented block is
# kept as an empty one, so that line numbers stay right.
function(page_text_without_blocks path out)
  file(READ "${path}" text)
  string(REGEX REPLACE "\n```[^`]*\n```" "\n" text "${text}")
  string(REGEX REPLACE "\n    [^\n]*" "\n" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The same without inline code either, whose line feeds are kept.
function(page_text_without_code path out)
  page_text_without_blocks("${path}" text)
  string(REGEX MATCHALL "`[^`]*`" spans "${text}")
  foreach(span IN LISTS spans)
    string(REGEX REPLACE "[^\n]" "" feeds "${span}")
    string(REPLACE "${span}" "${feeds}" text "${text}")
  endforeach()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The anchors of a page's headings: lower case, every character but letters, digits, spaces,
# `-` and `_` dropped (the backticks of code too, not the code), spaces made `-`; a repeated
# anchor gets -1, -2 and so on.
function(page_anchors path out)
  page_text_without_blocks("${path}" text)
  string(REGEX MATCHALL "\n#+ [^\n]*" headings "\n${text}")
  set(anchors "")
  foreach(heading IN LISTS headings)
    string(REGEX REPLACE "^\n#+ " "" anchor "${heading}")
    string(TOLOWER "${anchor}" anchor)
    string(REGEX REPLACE "[^a-z0-9 _-]" "" anchor "${anchor}")
    string(REPLACE " " "-" anchor "${anchor}")
    set(unique ${anchor})
    set(n 0)
    while(unique IN_LIST anchors)
      math(EXPR n "${n} + 1")
      set(unique ${anchor}-${n})
    endwhile()
    list(APPEND anchors ${unique})
  endforeach()
  set(${out} "${anchors}" PARENT_SCOPE)
endfunction()

file(GLOB pages "${ROOT}/docs/*.md")
list(PREPEND pages "${ROOT}/README.md")
set(broken 0)
foreach(page IN LISTS pages)
  file(RELATIVE_PATH page_name "${ROOT}" "${page}")
  get_filename_component(page_dir "${page}" DIRECTORY)
  page_text_without_code("${page}" text)
  # Each link as one list item of its own; a bracket would split CMake's list.
  string(REGEX REPLACE "\\]\\(([^)\n]*)\\)" "\n<link:\\1>" marked "${text}")
  string(REGEX MATCHALL "\n<link:[^>\n]*>" links "${marked}")
  set(rest "${text}")
  set(line 1)
  foreach(link IN LISTS links)
    string(REGEX REPLACE "^\n<link:(.*)>$" "\\1" target "${link}")
    if(target MATCHES "^[a-z]+:")
      continue()
    endif()
    # The line: the line feeds before the link, counted on from the link before it.
    string(FIND "${rest}" "](${target})" place)
    string(SUBSTRING "${rest}" 0 ${place} before)
    string(REGEX REPLACE "[^\n]" "" feeds "${before}")
    string(LENGTH "${feeds}" feed_count)
    math(EXPR line "${line} + ${feed_count}")
    math(EXPR place "${place} + 1")
    string(SUBSTRING "${rest}" ${place} -1 rest)
    string(REGEX REPLACE "#.*$" "" target_path "${target}")
    set(anchor "")
    if(target MATCHES "#(.*)$")
      set(anchor ${CMAKE_MATCH_1})
    endif()
    if(target_path STREQUAL "")
      set(target_file "${page}")
    else()
      set(target_file "${page_dir}/${target_path}")
    endif()
    if(NOT EXISTS "${target_file}")
      message(NOTICE "${page_name}:${line}: the link \"${target}\" finds no file")
      set(broken 1)
    elseif(NOT anchor STREQUAL "")
      page_anchors("${target_file}" anchors)
      if(NOT anchor IN_LIST anchors)
        message(NOTICE "${page_name}:${line}: the link \"${target}\" names no heading of its page (its anchors: ${anchors})")
        set(broken 1)
      endif()
    endif()
  endforeach()
endforeach()
if(broken)
  message(FATAL_ERROR "check_links.cmake: broken links above")
endif()
