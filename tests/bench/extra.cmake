# The benches and command-line tools on their command lines (tests/bench/check_help.sh).
add_test(NAME bench_help COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/bench/check_help.sh ${CMAKE_BINARY_DIR})
set_tests_properties(bench_help PROPERTIES TIMEOUT 60)
