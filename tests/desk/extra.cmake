# The desk tests read their mail fixtures from the source tree.
target_compile_definitions(test_desk PRIVATE CALLNOTE_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
# The history tests run over the test mail servers as well, taking turns with the other mailbox users.
set_tests_properties(test_desk_history PROPERTIES
  FIXTURES_REQUIRED mailservers
  RESOURCE_LOCK test_mailboxes
  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;CALLNOTE_TEST_MAILSERVERS_DEFAULT=${CMAKE_BINARY_DIR}/test-mailservers")
