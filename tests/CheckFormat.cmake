# Fails when a C++ file of src/, server/, tests/ or bench/ does not match .clang-format.
# Run by ctest as the test SourceFormat; fix with: clang-format -i <file>
file(GLOB_RECURSE files LIST_DIRECTORIES false
     "${ROOT}/src/*.h" "${ROOT}/src/*.cpp" "${ROOT}/server/*.h" "${ROOT}/server/*.cpp"
     "${ROOT}/tests/*.h" "${ROOT}/tests/*.cpp" "${ROOT}/bench/*.h" "${ROOT}/bench/*.cpp")
# One run over every file; each mismatch is reported as "<file>:<line>:<column>: error: ...".
execute_process(COMMAND "${CLANG_FORMAT}" --style=file --dry-run --Werror ${files}
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE report)
list(LENGTH files checked)
if(NOT rc EQUAL 0)
  string(REGEX MATCHALL "[^\n]*:[0-9]+:[0-9]+: error:" hits "${report}")
  set(unformatted "")
  foreach(hit IN LISTS hits)
    string(REGEX REPLACE ":[0-9]+:[0-9]+: error:$" "" f "${hit}")
    file(RELATIVE_PATH relative "${ROOT}" "${f}")
    list(APPEND unformatted "${relative}")
  endforeach()
  list(REMOVE_DUPLICATES unformatted)
  list(JOIN unformatted "\n  " listed)
  string(SUBSTRING "${report}" 0 3000 first)
  message(FATAL_ERROR "Not formatted as .clang-format says (clang-format -i fixes them):\n  ${listed}\n${first}")
endif()
message(STATUS "${checked} files match .clang-format")
