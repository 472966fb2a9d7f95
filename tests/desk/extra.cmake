# The desk tests read their mail fixtures from the source tree.
target_compile_definitions(test_desk PRIVATE CALLNOTE_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
