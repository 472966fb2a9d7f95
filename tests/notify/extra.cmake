# The standalone notifier hands over to a real running copy.
if(TARGET test_stub_notifier)
  add_dependencies(test_stub_notifier callnote_testcopy)
  target_compile_definitions(test_stub_notifier PRIVATE CALLNOTE_TESTCOPY="$<TARGET_FILE:callnote_testcopy>"
    CALLNOTE_LAUNCH="$<TARGET_FILE:callnote-launch>")
endif()

# The window asks for attention when messages arrive while another window is active: the built program
# under Xvfb and a window manager.
add_test(NAME attention_e2e COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/attention_e2e.sh ${CMAKE_BINARY_DIR}
  ${CMAKE_SOURCE_DIR})
set_tests_properties(attention_e2e PROPERTIES TIMEOUT 120)

# The tray icon on a real tray: closing the window keeps the program, the tray brings it back.
add_test(NAME tray_e2e COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/tray_e2e.sh ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR})
set_tests_properties(tray_e2e PROPERTIES TIMEOUT 120)

# Push arrival delivers a fixture phone message into a desk's Maildir the way another program would.
if(TARGET test_push_arrival)
  target_compile_definitions(test_push_arrival PRIVATE CALLNOTE_NOTIFY_TESTDATA="${CMAKE_CURRENT_LIST_DIR}/data")
  set_property(TEST test_push_arrival APPEND PROPERTY ENVIRONMENT "LC_ALL=en_US.UTF-8")
endif()
