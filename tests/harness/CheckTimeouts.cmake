# Fails unless every CTest entry of the build tree BUILD has a TIMEOUT of its
# own, so that no entry can keep a run waiting.
execute_process(COMMAND ${CTEST} --show-only=json-v1 --test-dir ${BUILD}
                OUTPUT_VARIABLE listing RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "ctest could not list the entries of ${BUILD}")
endif()
string(JSON count LENGTH "${listing}" tests)
math(EXPR last "${count} - 1")
set(without "")
foreach(i RANGE ${last})
  string(JSON name GET "${listing}" tests ${i} name)
  string(JSON properties ERROR_VARIABLE none GET "${listing}" tests ${i} properties)
  if(NOT properties MATCHES "\"name\" *: *\"TIMEOUT\"")
    list(APPEND without ${name})
  endif()
endforeach()
if(without)
  message(FATAL_ERROR "entries without a TIMEOUT: ${without}; give each one "
                      "(set_tests_properties(NAME PROPERTIES TIMEOUT seconds), or pw_test's TIMEOUT)")
endif()
message(STATUS "all ${count} entries have a timeout")
