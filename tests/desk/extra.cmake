# The desk tests read their mail fixtures from the source tree.
target_compile_definitions(test_desk PRIVATE CALLNOTE_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
target_compile_definitions(test_desk_rows PRIVATE CALLNOTE_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
# One locale whose short date the tests know by heart. Deferred, so that it adds to the environment the
# mail-server tests set for this program (tests/imap/extra.cmake) rather than being replaced by it.
cmake_language(DEFER CALL set_property TEST test_desk APPEND PROPERTY ENVIRONMENT "LC_ALL=en_US.UTF-8")
# The history tests run over the test mail servers as well, taking turns with the other mailbox users.
set_tests_properties(test_desk_history PROPERTIES
  FIXTURES_REQUIRED mailservers
  RESOURCE_LOCK test_mailboxes
  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;CALLNOTE_TEST_MAILSERVERS_DEFAULT=${CMAKE_BINARY_DIR}/test-mailservers")
