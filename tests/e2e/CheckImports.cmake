# Fails unless EXE is a Windows GUI program that imports system DLLs only.
execute_process(COMMAND ${OBJDUMP} -p ${EXE} OUTPUT_VARIABLE dump RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "objdump failed on ${EXE}")
endif()
if(NOT dump MATCHES "Subsystem[ \t]+00000002")
  message(FATAL_ERROR "not a GUI program")
endif()
if(NOT dump MATCHES "Magic[ \t]+010b")
  message(FATAL_ERROR "not a 32-bit program")
endif()
string(REGEX MATCHALL "DLL Name: [^\n]+" names "${dump}")
if(NOT names)
  message(FATAL_ERROR "objdump lists no imported DLL (no \"DLL Name:\" line) for ${EXE}: "
                      "the import table could not be read, so nothing was checked")
endif()
# COM's ole32.dll is not among them: the program loads it only while it makes
# the start-up shortcut, as an import it would take its memory for the whole run.
# Nor is comdlg32.dll: the common dialogs load it at the first of them, as an
# import its loading would add to every start.
set(allowed KERNEL32.dll USER32.dll GDI32.dll COMCTL32.dll SHELL32.dll
            ADVAPI32.dll WINSPOOL.DRV msvcrt.dll)
foreach(entry IN LISTS names)
  string(REPLACE "DLL Name: " "" dll "${entry}")
  string(STRIP "${dll}" dll)
  string(TOUPPER "${dll}" upper)
  set(found FALSE)
  foreach(a IN LISTS allowed)
    string(TOUPPER "${a}" ua)
    if(upper STREQUAL ua)
      set(found TRUE)
    endif()
  endforeach()
  if(NOT found)
    message(FATAL_ERROR "imports a DLL that is not the system's: ${dll}")
  endif()
endforeach()
message(STATUS "imports: ${names}")
