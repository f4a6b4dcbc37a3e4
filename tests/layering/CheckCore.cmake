# Fails when the core holds window code. The core is the sources of pwcore
# (listed one a line in SOURCES), the headers beside them and every file of
# src/store; SRC is the src folder. Its files include only core headers,
# the C++ library and, in SystemApi.h alone, <windows.h>; they name no
# window handle or message type. With NM and CORE (the built library) the
# Win32 functions it calls must all be ones that the host build's stand-in
# STANDIN declares, so that no call builds for Windows alone.
cmake_minimum_required(VERSION 3.25)
file(STRINGS ${SOURCES} sources)
file(GLOB store_files ${SRC}/store/*)
set(files ${store_files})
foreach(source IN LISTS sources)
  get_filename_component(folder ${source} DIRECTORY)
  get_filename_component(base ${source} NAME_WE)
  list(APPEND files ${source})
  if(EXISTS ${folder}/${base}.h)
    list(APPEND files ${folder}/${base}.h)
  endif()
endforeach()
list(REMOVE_DUPLICATES files)

set(core_headers res/StringIds.h res/strings.def HostApi.h)
foreach(file IN LISTS files)
  file(RELATIVE_PATH name ${SRC} ${file})
  list(APPEND core_headers ${name})
endforeach()

set(faults "")
foreach(file IN LISTS files)
  file(RELATIVE_PATH name ${SRC} ${file})
  file(STRINGS ${file} lines)
  foreach(line IN LISTS lines)
    if(line MATCHES "^#include \"([^\"]+)\"")
      if(NOT CMAKE_MATCH_1 IN_LIST core_headers)
        list(APPEND faults "${name} includes \"${CMAKE_MATCH_1}\", which is not the core's")
      endif()
    elseif(line MATCHES "^#include <([^>]+)>")
      set(header ${CMAKE_MATCH_1})
      if(header MATCHES "\\.h$" AND NOT (header STREQUAL "windows.h" AND name STREQUAL "store/SystemApi.h"))
        list(APPEND faults "${name} includes <${header}>")
      endif()
    elseif(NOT line MATCHES "^ *//" AND line MATCHES "(^|[^A-Za-z0-9_])(HWND|HFONT|HDC|HMENU|HICON|HBRUSH|HBITMAP|WPARAM|LPARAM|LRESULT)([^A-Za-z0-9_]|$)")
      list(APPEND faults "${name} names ${CMAKE_MATCH_2}: \"${line}\"")
    endif()
  endforeach()
endforeach()

if(NM)
  execute_process(COMMAND ${NM} -u ${CORE} OUTPUT_VARIABLE symbols RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${NM} could not list the symbols of ${CORE}")
  endif()
  file(READ ${STANDIN} standin)
  # Win32 functions are stdcall: their names end in @ and the bytes of the
  # arguments; the C library's do not.
  string(REGEX MATCHALL "__imp__[A-Za-z0-9_]+@[0-9]+" imports "${symbols}")
  list(REMOVE_DUPLICATES imports)
  foreach(import IN LISTS imports)
    string(REGEX REPLACE "^__imp__([A-Za-z0-9_]+)@[0-9]+$" "\\1" function ${import})
    if(NOT standin MATCHES "[ *]${function}\\(")
      list(APPEND faults "the core calls ${function}, which the host build's stand-in does not provide")
    endif()
  endforeach()
  list(LENGTH imports count)
  message(STATUS "the core calls ${count} Win32 functions")
endif()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "window code in the core:\n  ${text}\n"
                      "Window code belongs to the window side (src/app, src/ui, the dialogs of src/tools).")
endif()
list(LENGTH files count)
message(STATUS "${count} core files include no window header and name no window type")
