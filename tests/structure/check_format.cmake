# Fails when a C++ file of the tree is not formatted as .clang-format says.
file(GLOB_RECURSE files
    ${SOURCE_ROOT}/src/*.cpp ${SOURCE_ROOT}/src/*.h
    ${SOURCE_ROOT}/tests/*.cpp ${SOURCE_ROOT}/tests/*.h
    ${SOURCE_ROOT}/bench/*.cpp ${SOURCE_ROOT}/bench/*.h)
execute_process(COMMAND ${CLANG_FORMAT} --dry-run --Werror ${files}
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "clang-format: the files above need formatting (clang-format -i)")
endif()
list(LENGTH files count)
message(STATUS "clang-format: ${count} files formatted")
