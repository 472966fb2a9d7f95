# The standalone notifier hands over to a real running copy.
if(TARGET test_stub_notifier)
  add_dependencies(test_stub_notifier callnote_testcopy)
  target_compile_definitions(test_stub_notifier PRIVATE CALLNOTE_TESTCOPY="$<TARGET_FILE:callnote_testcopy>"
    CALLNOTE_LAUNCH="$<TARGET_FILE:callnote-launch>")
endif()
